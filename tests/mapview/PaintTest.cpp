// Painting and picking on the map view with the mouse: block layout when mirrored, the entry
// bytes the console reads, picking back, 8BPP, Ctrl, the middle button and the hover markers.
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

// Drives the map view with simulated mouse presses, moves and releases, then checks the entry
// buffer, the drawn cells, the markers and the labels against each other. A test loads a tile set,
// sizes the selection with the buttons, presses a tile in the set and then works on the map. A
// left click or drag writes the selection into the map buffer, and a right click reads a cell back
// into the selection. The expected numbers assume a map 30 cells wide and 20 high with cells of 8
// pixels, so cell (c, r) is entry r * 30 + c.
class Paint : public WindowTest {
protected:
    frmMain &w() { return *window; }
    PictureBox *mapView() { return Control<PictureBox>(*window, "picTileMap"); }
    void pressTile(int c, int r) { Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * c + 1, 8 * r + 1)); }
    // The odd offsets keep the point inside the cell and off its edges: cell (2, 3) gives (19,
    // 29), which divides by 8 back to (2, 3).
    QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    // Reads two bytes per entry, low byte first, so it only fits the modes with 16-bit entries;
    // the 8BPP test reads the buffer directly instead.
    MapEntry entryAt(int n) { return DecodeMapEntry(w().state.mapData[2 * n], w().state.mapData[2 * n + 1]); }
};

TEST_F(Paint, BlockInTheCornerIsPaintedWhereItFits)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    pressTile(1, 2); // tiles 17..19 over 25..27

    // A block 3 wide and 2 high does not fit at (29, 19), so its corner is pulled back to (27,
    // 18), the last place where the whole block stays on the map.
    Press(mapView(), cell(29, 19));
    // The press hides the marker and stops its pulse timer; the release brings both back, so the
    // two states have to be checked on either side of it.
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
    EXPECT_FALSE(PulseTimer(w(), "tmrMaps")->isActive());
    Release(mapView(), cell(29, 19));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
    EXPECT_TRUE(PulseTimer(w(), "tmrMaps")->isActive());

    EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(), QStringLiteral("TileMap (27,18)"));
    // The marker frames the block with one pixel to spare on each side: 27 * 8 - 1 = 215, 18 * 8 -
    // 1 = 143, 3 * 8 + 2 = 26 and 2 * 8 + 2 = 18.
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->geometry(), QRect(215, 143, 26, 18));
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            // The set is 8 tiles wide, so the second row of the block starts 8 tiles later: 17,
            // 18, 19 and then 25, 26, 27.
            const int t = 17 + 8 * j + i;
            EXPECT_EQ(entryAt((18 + j) * 30 + 27 + i).tileNumber, t);
            EXPECT_TRUE(CellShows(mapView()->image(), 27 + i, 18 + j, t)) << i << "," << j;
        }
    // The cell just left of the block stays empty, and the buffer keeps its 30 * 20 * 2 = 1200
    // bytes, so nothing was written outside the map.
    EXPECT_EQ(entryAt(18 * 30 + 26).tileNumber, 0);
    EXPECT_EQ(w().state.mapData.size(), 1200u);
}

// Tiles 5 and 6 are painted with the horizontal flip on. Mirroring the block as a whole swaps them
// to 6, 5, while chkFlipMulti keeps the order 5, 6; the flip code is "01" for both cells either
// way.
TEST_F(Paint, MirroredBlockKeepsItsTilesWithTheirPixels)
{
    struct Case {
        bool tilesOnly;
        int left, right;
    };
    for (const Case &c : {Case{false, 6, 5}, Case{true, 5, 6}}) {
        SCOPED_TRACE(c.tilesOnly);
        // A new window for each case keeps the selection width, the flips and the painted cells of
        // the first case out of the second.
        freshWindow();
        loadTileSet(8, 8);
        ClickButton(Control<QPushButton>(w(), "cmdIncW"));
        Control<QCheckBox>(w(), "chkFlipMulti")->setChecked(c.tilesOnly);
        pressTile(5, 0);
        Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
        Click(mapView(), cell(3, 4));
        for (int i = 0; i < 2; ++i) {
            const MapEntry e = entryAt(4 * 30 + 3 + i);
            const int t = i == 0 ? c.left : c.right;
            EXPECT_EQ(e.tileNumber, t);
            EXPECT_EQ(e.flip, QStringLiteral("01"));
            // Checks the picture as well as the buffer, since a swapped order could be right in
            // one and wrong in the other.
            EXPECT_TRUE(CellShows(mapView()->image(), 3 + i, 4, t, QStringLiteral("01")));
        }
    }
}

TEST_F(Paint, EntryBytesAreWhatTheConsoleReadsAndPickingBringsThemBack)
{
    loadTileSet(32, 16);
    // Tile 0x123 is 291, which is column 3 of row 9 in a set 32 tiles wide. It needs more than
    // eight bits, so part of the tile number shares the high byte with the flips and the palette.
    pressTile(0x123 % 32, 0x123 / 32);
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(10);
    Click(mapView(), cell(4, 5));
    const int n = 5 * 30 + 4;
    // The tile fills bits 0 to 9, the flips bits 10 and 11, the palette bits 12 to 15: 0x123 +
    // 0xC00 + 0xA000 = 0xAD23, stored low byte first. The explicit length fixes the comparison at
    // two bytes.
    EXPECT_EQ(entryBytes(n), QByteArray("\x23\xAD", 2));
    EXPECT_TRUE(CellShows(mapView()->image(), 4, 5, 0x123, QStringLiteral("11")));

    // Forget everything, then pick the cell.
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(false);
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(false);
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(2);
    // Widens the selection to two tiles so that the pick has to bring selWidth back to 1.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(7, 1);
    Click(mapView(), cell(4, 5), Qt::RightButton);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentText(), QStringLiteral("Pal A [11]"));
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
    EXPECT_EQ(w().state.flipCode, QStringLiteral("11"));
    // The label shows the tile number in hexadecimal, so 291 reads as 123.
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 123"));
    EXPECT_EQ(w().state.selWidth, 1);
    EXPECT_EQ(w().state.pickedCellIndex, n);
    EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(), QStringLiteral("TileMap (04,05)"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->geometry(), QRect(31, 39, 10, 10));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picSelected")->image(), 0, 0, 0x123, QStringLiteral("11")));
    EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), QStringLiteral("TileSet (03,09)"));

    // Painting the pick elsewhere repeats the cell exactly.
    Click(mapView(), cell(0, 0));
    // The bytes match only if the pick restored the tile, both flips and the palette together.
    EXPECT_EQ(entryBytes(0), QByteArray("\x23\xAD", 2));
}

TEST_F(Paint, RightPressIsClampedBeforePicking)
{
    loadTileSet(8, 8);
    pressTile(2, 0);
    Click(mapView(), cell(10, 0)); // tile 2 at cell 10
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(0, 3);
    Click(mapView(), cell(27, 0)); // tiles 24..26 at cells 27..29
    // The selection is still three tiles wide here, so the press at cell 29 is pulled back to cell
    // 27, just as a painting press would be. The pick therefore finds tile 24, shown as 018;
    // without the clamp it would be tile 26.
    Click(mapView(), cell(29, 0), Qt::RightButton);
    EXPECT_EQ(w().state.selWidth, 1);
    EXPECT_EQ(w().state.pickedCellIndex, 27);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 018"));
}

TEST_F(Paint, In8BppOneByteIsWrittenAndPickingLeavesFlipsAndPalette)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(16, 16);
    // One byte per entry gives 30 * 20 = 600 bytes. The assertion stops the test before it indexes
    // a buffer of another size.
    ASSERT_EQ(w().state.mapData.size(), 600u);
    pressTile(200 % 16, 200 / 16);
    Click(mapView(), cell(1, 2));
    EXPECT_EQ(w().state.mapData[2 * 30 + 1], 0xC8);
    // In this mode the next byte is the next cell, (2, 2), which the click must leave alone.
    EXPECT_EQ(w().state.mapData[2 * 30 + 2], 0);
    EXPECT_TRUE(CellShows(mapView()->image(), 1, 2, 200));

    // Selects another tile first, so that the pick has to bring tile 200 back.
    pressTile(0, 0);
    // An 8BPP entry holds only a tile number, so the pick has no flips or palette to restore and
    // must keep the current ones.
    const int palette = Control<QComboBox>(w(), "cmbPal")->currentIndex();
    Click(mapView(), cell(1, 2), Qt::RightButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 0C8"));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), palette);
    EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipH")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(w(), "chkFlipV")->isChecked());
}

TEST_F(Paint, CtrlTurnsABlockIntoOneTileWhileMoving)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(3, 1);
    // No button is held, so Ctrl alone reduces the selection, even with the pointer left of and
    // above the view.
    Move(mapView(), QPoint(-5, -5), Qt::NoButton, Qt::ControlModifier); // outside counts too
    EXPECT_EQ(w().state.selWidth, 1);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMapHover")->size(), QSize(10, 10));

    // Widens the reduced selection to two tiles again. Its first tile is still number 11, from
    // column 3 of row 1, so the press paints 11 and 12.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    Press(mapView(), cell(5, 5));
    Move(mapView(), cell(9, 5), Qt::LeftButton, Qt::ControlModifier);
    Release(mapView(), cell(9, 5));
    EXPECT_EQ(entryAt(5 * 30 + 5).tileNumber, 11);
    EXPECT_EQ(entryAt(5 * 30 + 6).tileNumber, 12); // the block pressed first
    EXPECT_EQ(entryAt(5 * 30 + 9).tileNumber, 11);
    // Ctrl cut the selection to one tile before the move painted at cell 9, so cell 10 gets
    // nothing.
    EXPECT_EQ(entryAt(5 * 30 + 10).tileNumber, 0); // a single tile by then
}

TEST_F(Paint, DragPaintsAlongTheWayAndTheHoverMarkerFollows)
{
    loadTileSet(8, 8);
    pressTile(4, 0);
    Move(mapView(), cell(2, 3));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpTileMapHover")->isVisible());
    // The hover marker has the same one-pixel margin as the selection marker: 2 * 8 - 1 = 15 and 3
    // * 8 - 1 = 23.
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMapHover")->geometry(), QRect(15, 23, 10, 10));
    EXPECT_EQ(entryAt(3 * 30 + 2).tileNumber, 0);

    Press(mapView(), cell(2, 3));
    Move(mapView(), cell(3, 3), Qt::LeftButton);
    // The view is 240 pixels wide, so x = 300 lies beyond its right edge. The marker hides, and
    // the cells painted earlier in the drag keep their tile.
    Move(mapView(), QPoint(300, 10), Qt::LeftButton); // beyond the view during the drag
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMapHover")->isVisible());
    Release(mapView(), QPoint(300, 10));
    EXPECT_EQ(entryAt(3 * 30 + 2).tileNumber, 4);
    EXPECT_EQ(entryAt(3 * 30 + 3).tileNumber, 4);

    Move(mapView(), cell(1, 1));
    // The marker must be showing again, or the checks that it hides would pass without proving
    // anything.
    ASSERT_TRUE(Control<RectMarker>(w(), "shpTileMapHover")->isVisible());
    Move(Control<PictureBox>(w(), "picMapHold0"), QPoint(1, 1));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMapHover")->isVisible());
    // Shows the marker once more, so that moving over the frame is tested apart from moving over
    // the holder.
    Move(mapView(), cell(1, 1));
    Move(Control<Panel>(w(), "frmTileMap"), QPoint(1, 1));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMapHover")->isVisible());
}

TEST_F(Paint, MiddleButtonOnTheMapPaintsNothing)
{
    loadTileSet(8, 8);
    pressTile(4, 0);
    Press(mapView(), cell(2, 3), Qt::MiddleButton);
    Move(mapView(), cell(4, 3), Qt::MiddleButton);
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
    // Tile 4 is selected, so a painted cell would leave a byte other than zero. The marker still
    // hides on the press and returns on the release, as with the left button.
    EXPECT_EQ(w().state.mapData, ByteBuffer(1200, 0));
    Release(mapView(), cell(4, 3), Qt::MiddleButton);
    EXPECT_TRUE(Control<RectMarker>(w(), "shpTileMap")->isVisible());
}

TEST_F(Paint, PaletteMapFollowsTheMapViewSize)
{
    loadTileSet(8, 8);
    w().ResizeTileMap(40, 12, ColourMode::Bpp4, false);
    // 40 by 12 cells of 8 pixels make 320 by 96; the palette view and its image must have the same
    // size as the map view.
    ASSERT_EQ(mapView()->size(), QSize(320, 96));
    EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), QSize(320, 96));
    EXPECT_EQ(w().paletteMapImage().size(), QSize(320, 96));
}

} // namespace
