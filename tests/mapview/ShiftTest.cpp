// Shifting the map through the four buttons and the four menu entries: where every entry goes in
// both entry sizes, the redraw, the pick of the top-left cell that follows, and full cycles.
#include "mapdata/Captions.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace testsupport;

namespace {

constexpr int kW = 30;
constexpr int kH = 20;

struct Step {
    int dc, dr; // where an entry moves
};
// Indexed by the direction code: up, down, right, left.
constexpr Step kSteps[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

class Shift : public WindowTest {
protected:
    frmMain &w() { return *window; }

    // A tile set with enough tiles for every entry, and a map whose entries all differ: in 4BPP
    // tile, flips and palette vary from cell to cell.
    void prepare(ColourMode mode)
    {
        useMode(mode);
        if (mode == ColourMode::Bpp4)
            loadTileSet(32, 32);
        else
            loadTileSet(16, 16);
        auto &d = w().state.mapData;
        ASSERT_EQ(d.size(), std::size_t(kW * kH * BytesPerEntry(mode)));
        for (int n = 0; n < kW * kH; ++n) {
            if (mode == ColourMode::Bpp8) {
                d[n] = std::uint8_t(n * 7 % 256);
                continue;
            }
            const std::uint16_t e = EncodeMapEntry((n * 37) % 1024, FlipCodeFor(n & 1, n & 2), n % 16);
            d[2 * n] = std::uint8_t(e & 0xFF);
            d[2 * n + 1] = std::uint8_t(e >> 8);
        }
    }

    // The whole entry of cell (c, r): both bytes in 4BPP.
    unsigned valueAt(int c, int r)
    {
        const auto &d = w().state.mapData;
        const int n = r * kW + c;
        if (w().colourMode() == ColourMode::Bpp8)
            return d[n];
        return d[2 * n] | (d[2 * n + 1] << 8);
    }

    // The same as tile, flips and palette; an 8BPP entry has a tile only.
    MapEntry entryAt(int c, int r)
    {
        const unsigned v = valueAt(c, r);
        if (w().colourMode() == ColourMode::Bpp8) {
            MapEntry e;
            e.tileNumber = int(v);
            e.flip = QStringLiteral("00");
            return e;
        }
        return DecodeMapEntry(std::uint8_t(v & 0xFF), std::uint8_t(v >> 8));
    }

    void shift(int direction, bool byMenu)
    {
        if (byMenu)
            Control<QAction>(w(), QStringLiteral("mnuShift%1").arg(direction))->trigger();
        else
            ClickButton(Control<QPushButton>(w(), QStringLiteral("cmdShiftTM%1").arg(direction)));
    }
};

TEST_F(Shift, EveryEntryMovesOneCellWithWrapAroundAndCellZeroIsPicked)
{
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8})
        for (int direction = 0; direction < 4; ++direction)
            for (bool byMenu : {false, true}) {
                SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " direction " << direction
                                                << (byMenu ? " menu" : " button"));
                freshWindow();
                prepare(mode);
                // A block selection, flips and a palette that the pick must replace.
                ClickButton(Control<QPushButton>(w(), "cmdIncW"));
                ClickButton(Control<QPushButton>(w(), "cmdIncH"));
                const int otherPalette = mode == ColourMode::Bpp4 ? 13
                    : Control<QComboBox>(w(), "cmbPal")->currentIndex();
                if (mode == ColourMode::Bpp4) {
                    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(otherPalette);
                    Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
                }

                std::vector<unsigned> before;
                for (int r = 0; r < kH; ++r)
                    for (int c = 0; c < kW; ++c)
                        before.push_back(valueAt(c, r));
                shift(direction, byMenu);

                const Step s = kSteps[direction];
                int wrong = 0;
                for (int r = 0; r < kH; ++r)
                    for (int c = 0; c < kW; ++c) {
                        const int fromC = (c - s.dc + kW) % kW;
                        const int fromR = (r - s.dr + kH) % kH;
                        wrong += valueAt(c, r) != before[fromR * kW + fromC];
                    }
                EXPECT_EQ(wrong, 0);
                // The view was redrawn from the shifted buffer.
                for (QPoint cell : {QPoint(0, 0), QPoint(kW - 1, kH - 1), QPoint(4, 9)}) {
                    const MapEntry e = entryAt(cell.x(), cell.y());
                    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), cell.x(), cell.y(),
                                          e.tileNumber, e.flip))
                        << cell.x() << "," << cell.y();
                }

                // Cell (0, 0) is now the one-tile selection, with its flips and palette in 4BPP.
                const MapEntry first = entryAt(0, 0);
                EXPECT_EQ(w().state.selWidth, 1);
                EXPECT_EQ(w().state.selHeight, 1);
                EXPECT_EQ(w().state.pickedCellIndex, 0);
                EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), TileNumberLabel(first.tileNumber));
                EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picSelected")->image(), 0, 0,
                                      first.tileNumber, first.flip));
                if (mode == ColourMode::Bpp4) {
                    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), first.palette);
                    EXPECT_EQ(Control<QCheckBox>(w(), "chkFlipH")->isChecked(), FlipsHorizontally(first.flip));
                    EXPECT_EQ(Control<QCheckBox>(w(), "chkFlipV")->isChecked(), FlipsVertically(first.flip));
                    EXPECT_EQ(w().state.flipCode, first.flip);
                } else {
                    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), otherPalette);
                    EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
                }
                EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(), QStringLiteral("TileMap (00,00)"));
                EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->geometry(), QRect(-1, -1, 10, 10));
                // The marker waits, hidden, for the next release over the map.
                EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
                EXPECT_FALSE(PulseTimer(w(), "tmrMaps")->isActive());
                Release(Control<PictureBox>(w(), "picTileMap"), QPoint(20, 20));
                EXPECT_TRUE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
            }
}

TEST_F(Shift, OppositeShiftsUndoEachOtherAndFullCyclesRestoreTheMap)
{
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        SCOPED_TRACE(int(mode));
        freshWindow();
        prepare(mode);
        const ByteBuffer original = w().state.mapData;

        for (int direction : {0, 2}) {
            shift(direction, false);
            EXPECT_NE(w().state.mapData, original);
            shift(direction + 1, true);
            EXPECT_EQ(w().state.mapData, original) << direction;
        }
        for (int i = 0; i < kW; ++i)
            shift(2, i % 2 == 0);
        EXPECT_EQ(w().state.mapData, original);
        for (int i = 0; i < kH; ++i)
            shift(0, i % 2 == 1);
        EXPECT_EQ(w().state.mapData, original);
    }
}

} // namespace
