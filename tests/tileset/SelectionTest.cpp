// Taking tiles and blocks from the tile set view: clamping, captions, the size buttons and their
// limits, mirroring and the preview, the middle-button fill, hover, drag and the pulse.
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

// Drives the tile set view through the window's named controls and checks what presses, button
// clicks, mouse moves and timer ticks leave behind: selection state, markers, captions, and the
// pixels of the selection buffer and preview. A test loads a sheet of known size first, because
// the sheet limits the block size and the block size decides where a press may start. The helpers
// turn tile positions into pixels, eight to a tile, and read marker and preview back. Expected
// marker rectangles lie one pixel outside the block on each side.
class Selection : public WindowTest {
protected:
    frmMain &w() { return *window; }
    PictureBox *selectionBuffer() { return Control<PictureBox>(*window, "picSelected"); }
    void pressTile(int c, int r, Qt::MouseButton b = Qt::LeftButton)
    {
        Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * c + 3, 8 * r + 4), b);
    }
    QRect markerGeometry() { return Control<RectMarker>(w(), "shpTileSet")->geometry(); }
    // The preview shows buffer pixel (x, y) as a 6 x 6 square.
    bool previewShowsBufferTile0()
    {
        // Reads the last pixel of each 6 x 6 square, at offset 5, where a square drawn too small
        // can show. Buffer pixel 7 is looked up at 6 * 7 + 5 = 47, the far edge of a 48-pixel
        // tile.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (Control<PictureBox>(w(), "picBig")->image().pixel(6 * x + 5, 6 * y + 5)
                    != selectionBuffer()->image().pixel(x, y))
                    return false;
        return true;
    }
};

TEST_F(Selection, PressNearTheEdgeTakesTheBlockEndingThere)
{
    loadTileSet(8, 4);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ASSERT_EQ(w().state.selWidth, 3);

    // Pixel (63, 9) is column 7, row 1, in the last of eight columns. Three tiles from there would
    // run past the edge, so the block starts at 8 - 3 = 5, and its first tile is 5 + 1 * 8 = 13,
    // hex 00D.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(63, 9));
    EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), QStringLiteral("TileSet (05,01)"));
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00D"));
    // Column 5 starts at pixel 40 and row 1 at pixel 8, less one each. Three tiles by one are 24 x
    // 8, and a pixel on both sides makes 26 x 10.
    EXPECT_EQ(markerGeometry(), QRect(39, 7, 26, 10));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpTileSet")->isVisible());
    EXPECT_TRUE(PulseTimer(w(), "tmrTileSet")->isActive());
    ASSERT_EQ(selectionBuffer()->image().size(), QSize(24, 8));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CellShows(selectionBuffer()->image(), i, 0, 13 + i)) << i;
    EXPECT_TRUE(previewShowsBufferTile0());
}

TEST_F(Selection, CaptionAndTileNumberFormats)
{
    struct Case {
        int tilesWide, tilesHigh, c, r;
        const char *caption;
        const char *number;
    };
    // Coordinates are decimal with a 0 in front while below 100, so 10 reads 010 but 123 stays as
    // it is. The number is the tile's index in three hex digits: column 123, row 7 of a sheet 128
    // wide is 123 + 7 * 128 = 1019, or 3FB.
    const Case cases[] = {
        {16, 16, 5, 7, "TileSet (05,07)", "No. 075"},
        {16, 16, 10, 12, "TileSet (010,012)", "No. 0CA"},
        {16, 16, 10, 1, "TileSet (010,01)", "No. 01A"},
        {16, 16, 15, 15, "TileSet (015,015)", "No. 0FF"},
        {128, 8, 123, 7, "TileSet (123,07)", "No. 3FB"},
        {128, 8, 127, 7, "TileSet (127,07)", "No. 3FF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        freshWindow();
        loadTileSet(c.tilesWide, c.tilesHigh);
        pressTile(c.c, c.r);
        EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QString::fromLatin1(c.number));
        EXPECT_TRUE(CellShows(selectionBuffer()->image(), 0, 0, c.c + c.r * c.tilesWide));
    }
}

TEST_F(Selection, SizeButtonsStopAtTheTileSetAndTheMap)
{
    // Four columns by 32 rows set the two limits apart: the width stops at the sheet's edge, the
    // height at the map's 20 rows, although the sheet has rows left.
    loadTileSet(4, 32);
    for (int i = 0; i < 6; ++i)
        ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    EXPECT_EQ(w().state.selWidth, 4); // the tile set's width
    for (int i = 0; i < 25; ++i)
        ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    EXPECT_EQ(w().state.selHeight, 20); // the map's height
    EXPECT_EQ(markerGeometry(), QRect(-1, -1, 34, 162));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileSetHover")->size(), QSize(34, 162));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMapHover")->size(), QSize(34, 162));
    EXPECT_EQ(selectionBuffer()->image().size(), QSize(32, 160));
    ClickButton(Control<QPushButton>(w(), "cmdDecH"));
    EXPECT_EQ(w().state.selHeight, 19);
    EXPECT_EQ(markerGeometry(), QRect(-1, -1, 34, 154));

    // Default keeps the top-left tile; "-" at one tile changes nothing.
    ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
    EXPECT_EQ(w().state.selWidth, 1);
    EXPECT_EQ(w().state.selHeight, 1);
    EXPECT_EQ(markerGeometry(), QRect(-1, -1, 10, 10));
    ClickButton(Control<QPushButton>(w(), "cmdDecW"));
    ClickButton(Control<QPushButton>(w(), "cmdDecH"));
    EXPECT_EQ(markerGeometry(), QRect(-1, -1, 10, 10));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->size(), QSize(10, 10));

    // Growing at the right edge moves the block left so it still ends there.
    pressTile(3, 2);
    // Column 3 is the last of four, so a second column only fits by starting at 2: left edge 2 * 8
    // - 1 = 15, width 2 * 8 + 2 = 18.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), QStringLiteral("TileSet (02,02)"));
    EXPECT_EQ(markerGeometry(), QRect(15, 15, 18, 10));
    ClickButton(Control<QPushButton>(w(), "cmdDecW"));
    // Shrinking keeps the top-left tile, so the block does not go back to the column 3 that was
    // pressed.
    EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), QStringLiteral("TileSet (02,02)"));
    EXPECT_EQ(markerGeometry(), QRect(15, 15, 10, 10));
}

TEST_F(Selection, RightButtonAndSeveralButtonsDoNothing)
{
    loadTileSet(8, 8);
    // Tile 2 + 3 * 8 = 26, hex 01A, has to survive. The right press aims at tile 45 and the moves
    // at tile 54, so a wrong reaction would show in the number.
    pressTile(2, 3);
    const QRect before = markerGeometry();
    pressTile(5, 5, Qt::RightButton);
    Move(Control<PictureBox>(w(), "picTileSet"), QPoint(50, 50), Qt::RightButton);
    Move(Control<PictureBox>(w(), "picTileSet"), QPoint(50, 50), Qt::LeftButton | Qt::MiddleButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 01A"));
    EXPECT_EQ(markerGeometry(), before);
}

TEST_F(Selection, MirroringWholeBlocksAndTilesInPlace)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(5, 0);
    const QImage plain = selectionBuffer()->image();
    const QImage plainPreview = Control<PictureBox>(w(), "picBig")->image();

    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    EXPECT_EQ(w().state.flipCode, QStringLiteral("01"));
    // The block holds tiles 5 and 6. Mirrored as a whole, the two also swap places, so 6 comes
    // first.
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 0, 0, 6, QStringLiteral("01")));
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 1, 0, 5, QStringLiteral("01")));
    EXPECT_TRUE(previewShowsBufferTile0());

    // Now the tiles keep their places and each is mirrored within its own cell. The block already
    // taken changes at once, without a new press.
    Control<QCheckBox>(w(), "chkFlipMulti")->setChecked(true);
    EXPECT_TRUE(w().state.flipTilesOnly);
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 0, 0, 5, QStringLiteral("01")));
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 1, 0, 6, QStringLiteral("01")));
    EXPECT_TRUE(previewShowsBufferTile0());

    // A new selection is taken mirrored as the boxes say.
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
    // Tile 1 + 2 * 8 = 17, with 18 beside it. The code's first digit is the vertical flip and its
    // second the horizontal one, so both boxes give 11.
    pressTile(1, 2);
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 0, 0, 17, QStringLiteral("11")));
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 1, 0, 18, QStringLiteral("11")));

    // Clearing the boxes again gives back the plain block and preview.
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(false);
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(false);
    Control<QCheckBox>(w(), "chkFlipMulti")->setChecked(false);
    pressTile(5, 0);
    EXPECT_EQ(selectionBuffer()->image(), plain);
    EXPECT_EQ(Control<PictureBox>(w(), "picBig")->image(), plainPreview);
}

TEST_F(Selection, MiddleButtonFillsTheMapIn4BppAndOnlySelectsIn8Bpp)
{
    loadTileSet(8, 8);
    // Starts two wide, so the width of 1 expected below shows that the middle press itself cuts
    // the block to one tile.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    Control<QCheckBox>(w(), "chkFlipV")->setChecked(true);
    Control<QComboBox>(w(), "cmbPal")->setCurrentIndex(3);
    pressTile(5, 1, Qt::MiddleButton);
    EXPECT_EQ(w().state.selWidth, 1);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00D"));
    // Tile 5 + 1 * 8 = 13 with the flip and palette index set above. The map has 30 x 20 = 600
    // entries of two bytes, low byte first, so entry n sits at 2 * n and 2 * n + 1.
    const std::uint16_t entry = EncodeMapEntry(13, QStringLiteral("10"), 3);
    for (int n = 0; n < 600; ++n) {
        ASSERT_EQ(w().state.mapData[2 * n], entry & 0xFF) << n;
        ASSERT_EQ(w().state.mapData[2 * n + 1], entry >> 8) << n;
    }
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c)
            ASSERT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), c, r, 13,
                                  QStringLiteral("10"))) << c << "," << r;
    EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(), QStringLiteral("TileMap (29,19)"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->geometry(), QRect(231, 151, 10, 10));

    freshWindow();
    useMode(ColourMode::Bpp8);
    loadTileSet(8, 8);
    pressTile(5, 1, Qt::MiddleButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00D"));
    EXPECT_EQ(w().state.mapData, ByteBuffer(600, 0));
    EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picTileMap")->image(), 0, 0, 0));
}

TEST_F(Selection, HoverFollowsTheMouseAndADragMovesTheSelection)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    // Column 7 with a block two wide is pulled back to column 6: left edge 6 * 8 - 1 = 47. No
    // button is held, so the selection stays at tile 0.
    Move(Control<PictureBox>(w(), "picTileSet"), QPoint(63, 20));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible());
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileSetHover")->geometry(), QRect(47, 15, 18, 10)); // clamped like a press
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 000"));

    Move(Control<PictureBox>(w(), "picTileSet"), QPoint(20, 30), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 01A"));

    // A drag can report points outside the view. There is no tile at x = -3, so the hover marker
    // goes and the last selection stays instead of being clamped to column 0.
    Move(Control<PictureBox>(w(), "picTileSet"), QPoint(-3, 30), Qt::LeftButton);
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible());
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 01A"));

    // Leaving the view for the bare holder beside it or for the frame hides the marker.
    struct Around {
        QWidget *widget;
        QPoint at;
    };
    for (const Around &around : {Around{Control<PictureBox>(w(), "picTSHold"), QPoint(100, 100)},
                                 Around{Control<Panel>(w(), "frmTileSet"), QPoint(2, 2)}}) {
        // Goes back into the view first, so the marker is showing and it is the next move that
        // hides it.
        Move(Control<PictureBox>(w(), "picTileSet"), QPoint(5, 5));
        ASSERT_TRUE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible());
        Move(around.widget, around.at);
        EXPECT_FALSE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible())
            << around.widget->objectName().toStdString();
    }
}

TEST_F(Selection, MarkerPulsesAroundItsBaseSize)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    const QRect base = markerGeometry();
    Tick(PulseTimer(w(), "tmrTileSet"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileSet")->borderWidth(), 2);
    EXPECT_EQ(markerGeometry(), QRect(base.topLeft(), base.size() + QSize(1, 1)));
    Tick(PulseTimer(w(), "tmrTileSet"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileSet")->borderWidth(), 1);
    EXPECT_EQ(markerGeometry(), base);

    // A reset between ticks does not leave the marker a pixel off.
    Tick(PulseTimer(w(), "tmrTileSet"));
    // The reset comes while the marker is one pixel larger. If the next tick simply took that
    // pixel off again, the new 10 x 10 would end as 9 x 9.
    ClickButton(Control<QPushButton>(w(), "cmdResetSel"));
    Tick(PulseTimer(w(), "tmrTileSet"));
    EXPECT_EQ(markerGeometry().size(), QSize(10, 10));
}

TEST_F(Selection, SmallerTileSetReducesTheSelectionToFit)
{
    loadTileSet(8, 8);
    for (int i = 0; i < 5; ++i) {
        ClickButton(Control<QPushButton>(w(), "cmdIncW"));
        ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    }
    ASSERT_EQ(w().state.selWidth, 6);
    // Width and height are each cut to the new sheet's own limit. The marker becomes 2 * 8 + 2 =
    // 18 by 3 * 8 + 2 = 26, and the buffer's last cell is tile 1 + 2 * 2 = 5.
    loadTileSet(writeImage(TileSheet(2, 3), QStringLiteral("small.bmp")));
    EXPECT_EQ(w().state.selWidth, 2);
    EXPECT_EQ(w().state.selHeight, 3);
    EXPECT_EQ(markerGeometry(), QRect(-1, -1, 18, 26));
    EXPECT_TRUE(CellShows(selectionBuffer()->image(), 1, 2, 5));
}

} // namespace
