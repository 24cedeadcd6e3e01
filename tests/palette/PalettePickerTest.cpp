// The palette picker in the window: the strip's picture, presses and drags on it, the palette
// list, marker and label in step, and every entry given one palette from the menu or the middle
// button, with its message, in both modes.
#include "palette/PaletteWindow.h"
#include "support/window/Controls.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <vector>

using namespace testsupport;

namespace {

class PalettePicker : public PaletteWindowTest {
protected:
    PictureBox *paletteStrip() { return Control<PictureBox>(*window, "picPalette"); }

    void pressStrip(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        Click(paletteStrip(), QPoint(x, 3), button);
    }

    // The three views of the current palette agree on it.
    void expectSelected(int palette, const char *listText, const char *label)
    {
        EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), palette);
        EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentText(), QLatin1String(listText));
        EXPECT_EQ(Control<RectMarker>(w(), "shpPal")->x(), 8 * palette + 1);
        EXPECT_EQ(Control<QLabel>(w(), "lblSelectedPal")->text(), QLatin1String(label));
    }

    // Scripts the boxes of the palette-wide change and records their texts.
    std::vector<MsgRequest> boxes;
    ScopedMsgResponder recordBoxes{[this](const MsgRequest &request) {
        boxes.push_back(request);
        return MsgAnswer::Ok;
    }};
};

TEST_F(PalettePicker, StripShowsTheSixteenSwatches)
{
    EXPECT_EQ(paletteStrip()->image(), PaletteStripImage());
    EXPECT_EQ(paletteStrip()->size(), QSize(128, 8));
    // What the view paints, checked against two pixels of the digit "A" (row 1 is 3C): its first
    // black pixel and the swatch colour E00080 beside it.
    const QImage shown = paletteStrip()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, PaletteStripImage());
    EXPECT_EQ(shown.pixel(8 * 10 + 2, 1), 0xFF000000u);
    EXPECT_EQ(shown.pixel(8 * 10 + 1, 1), 0xFFE00080u);
}

TEST_F(PalettePicker, PressesOnTheStripSelectWithTheLeftButtonOnly)
{
    loadTileSet(8, 8);
    expectSelected(0, "Pal 0 [01]", "Selected Pal: 0 [01]");

    pressStrip(127);
    expectSelected(15, "Pal F [16]", "Selected Pal: F [16]");
    EXPECT_EQ(w().state.paletteBits, QStringLiteral("1111"));
    pressStrip(7);
    expectSelected(0, "Pal 0 [01]", "Selected Pal: 0 [01]");

    pressStrip(60, Qt::RightButton);
    expectSelected(0, "Pal 0 [01]", "Selected Pal: 0 [01]");
    EXPECT_EQ(w().state.mapData, ByteBuffer(1200, 0));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PalettePicker, ChoosingFromTheListMovesMarkerAndLabel)
{
    loadTileSet(8, 8);
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(7);
    expectSelected(7, "Pal 7 [08]", "Selected Pal: 7 [08]");
    EXPECT_EQ(w().state.paletteBits, QStringLiteral("0111"));
    EXPECT_EQ(w().state.mapData, ByteBuffer(1200, 0)); // choosing changes no entry
}

TEST_F(PalettePicker, LeftDragSelectsPaletteAfterPaletteOverTheStripOnly)
{
    loadTileSet(8, 8);
    Press(paletteStrip(), QPoint(3, 3));
    Move(paletteStrip(), QPoint(20, 7), Qt::LeftButton);
    expectSelected(2, "Pal 2 [03]", "Selected Pal: 2 [03]");
    Move(paletteStrip(), QPoint(50, 8), Qt::LeftButton);   // below the strip
    Move(paletteStrip(), QPoint(128, 3), Qt::LeftButton);  // right of it
    Move(paletteStrip(), QPoint(-1, 3), Qt::LeftButton);   // left of it
    expectSelected(2, "Pal 2 [03]", "Selected Pal: 2 [03]");
    Release(paletteStrip(), QPoint(-1, 3));
    Move(paletteStrip(), QPoint(100, 3)); // no button held
    expectSelected(2, "Pal 2 [03]", "Selected Pal: 2 [03]");
}

TEST_F(PalettePicker, AllPalettesChangeButNotTheTilesOrMirrors)
{
    // The menu leaves the current palette alone; the strip's middle button selects it first.
    struct Case {
        const char *how;
        int palette;
        bool fromMenu;
    };
    for (const Case &c : {Case{"menu", 0, true}, Case{"menu", 15, true}, Case{"middle", 10, false}}) {
        SCOPED_TRACE(c.how);
        SCOPED_TRACE(c.palette);
        freshWindow();
        boxes.clear();
        drawMixedMap();
        const int listBefore = Control<QComboBox>(w(), "cmbPal")->currentIndex();
        ASSERT_NE(listBefore, c.palette);
        const ByteBuffer before = w().state.mapData;

        if (c.fromMenu)
            Control<QAction>(w(), QStringLiteral("mnuChangePal%1").arg(c.palette))->trigger();
        else
            pressStrip(8 * c.palette + 5, Qt::MiddleButton);

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("All palettes changed to: Pal ") + PaletteDigit(c.palette));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Info"));
        EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
        EXPECT_EQ(boxes[0].buttons, MsgButtons::Ok);

        const ByteBuffer &after = w().state.mapData;
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t n = 0; n < before.size() / 2; ++n) {
            EXPECT_EQ(after[2 * n], before[2 * n]) << n;
            EXPECT_EQ(after[2 * n + 1], (c.palette << 4) | (before[2 * n + 1] & 0x0F)) << n;
        }
        EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), c.fromMenu ? listBefore : c.palette);
        EXPECT_TRUE(wholeMapBlends(kOpacityStart));
    }
}

TEST_F(PalettePicker, MiddleDragRepeatsTheChangeForEveryMovementOverTheStrip)
{
    drawMixedMap();
    Press(paletteStrip(), QPoint(3, 3), Qt::MiddleButton);
    Move(paletteStrip(), QPoint(20, 3), Qt::MiddleButton);
    Move(paletteStrip(), QPoint(20, 9), Qt::MiddleButton); // off the strip
    Release(paletteStrip(), QPoint(20, 9), Qt::MiddleButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("All palettes changed to: Pal 2"));
    for (std::size_t n = 0; n < w().state.mapData.size() / 2; ++n)
        ASSERT_EQ(w().state.mapData[2 * n + 1] >> 4, 2) << n;
    expectSelected(2, "Pal 2 [03]", "Selected Pal: 2 [03]");
}

TEST_F(PalettePicker, In8BppTheMiddleButtonOnlySelects)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(16, 16);
    for (std::size_t n = 0; n < w().state.mapData.size(); ++n)
        w().state.mapData[n] = std::uint8_t(n * 7);
    const ByteBuffer before = w().state.mapData;

    pressStrip(85, Qt::MiddleButton);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 10);
    EXPECT_EQ(Control<RectMarker>(w(), "shpPal")->x(), 81);
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Control<QMenu>(w(), "mnuChangePals")->menuAction()->isEnabled());
}

} // namespace
