// The Edit menu's commands on map cells through the window: their enabled states, Copy's two
// clipboard forms, Cut, Delete and the flips as named steps, Paste's preview and placing, its
// refusal of tiles the tile set lacks, and the move of a selection by a drag.
#include "app/MessageBox.h"
#include "editing/BlockClipboard.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QAction>
#include <QClipboard>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QUndoStack>
#include <tuple>

using namespace testsupport;

namespace {

// Drives the window by pointer and menu and reads the result from the map bytes, the drawn picture
// and the undo stack. Flips are written as two digits, the right one horizontal and the left one
// vertical, so "01" is mirrored sideways and "11" both ways.
class BlockCommands : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The clipboard outlives a window, so text left by an earlier test could enable Paste or
        // pass for a copy.
        QGuiApplication::clipboard()->clear();
    }
    frmMain &w() { return *window; }
    PictureBox *mapView() { return Control<PictureBox>(w(), "picTileMap"); }
    // Column c and row r of the tile set, one pixel inside the tile: tile 3 of the top row is
    // pressed at (25, 1).
    void pressTile(int c, int r) { Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * c + 1, 8 * r + 1)); }
    // A point inside the cell, off its corner: cell (2, 2) gives (19, 21).
    static QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    QAction *entry(const char *name) { return Control<QAction>(w(), QLatin1String(name)); }
    MapEntry entryAt(int c, int r)
    {
        // Cells run row by row with two bytes each, which holds for 4BPP maps only. In a map 30
        // wide, cell (3, 2) is n = 63, read from bytes 126 and 127.
        const int n = r * w().mapWidth() + c;
        return DecodeMapEntry(w().state.mapData[2 * n], w().state.mapData[2 * n + 1]);
    }
    // The entry's three parts as the console reads them: tile, flips and palette.
    std::tuple<int, QString, int> partsAt(int c, int r)
    {
        const MapEntry e = entryAt(c, r);
        return {e.tileNumber, e.flip, e.palette};
    }
    static std::tuple<int, QString, int> zero() { return {0, QStringLiteral("00"), 0}; }
    QString undoText() { return entry("mnuUndo")->text(); }
    // Tiles 1, 2 and 3 painted in cells (2..4, 2), the middle one mirrored horizontally.
    void paintRow()
    {
        // The entries come out as 0001, 0402 and 0003. The flip box is set before the cell is
        // clicked, since the click paints with the flips then in force.
        for (int i = 0; i < 3; ++i) {
            pressTile(1 + i, 0);
            Control<QCheckBox>(w(), "chkFlipH")->setChecked(i == 1);
            Click(mapView(), cell(2 + i, 2));
        }
        Control<QCheckBox>(w(), "chkFlipH")->setChecked(false);
    }
    // Leaves the selection tool chosen, which a later drag from inside the selection relies on.
    void select(QPoint from, QPoint to)
    {
        entry("mnuToolSelect")->trigger();
        Press(mapView(), from);
        Release(mapView(), to);
    }
    QRect framedSelection()
    {
        // The outline is in picture pixels; a null one means that nothing is framed and is passed
        // on as a null rectangle.
        const QRect pixels = mapView()->outline();
        return pixels.isNull() ? QRect() : QRect(pixels.x() / 8, pixels.y() / 8, pixels.width() / 8, pixels.height() / 8);
    }
    void putTextOnClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
};

TEST_F(BlockCommands, EntriesNeedASelectionOrABlockAndFlipsNeedFlipBits)
{
    const char *selectionEntries[] = {"mnuCut", "mnuCopy", "mnuDelete", "mnuFlipH", "mnuFlipV"};
    // A valid block is on the clipboard from the start, so before the tile set is loaded Paste can
    // be disabled only for lack of one.
    putTextOnClipboard(QStringLiteral("0001"));
    for (const char *name : selectionEntries)
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    EXPECT_FALSE(entry("mnuPaste")->isEnabled()); // no tile set yet
    loadTileSet(8, 8);
    for (const char *name : selectionEntries)
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    EXPECT_TRUE(entry("mnuPaste")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("not a block"));
    EXPECT_FALSE(entry("mnuPaste")->isEnabled());

    entry("mnuSelectAll")->trigger();
    for (const char *name : selectionEntries)
        EXPECT_TRUE(entry(name)->isEnabled()) << name;
    entry("mnuSelectNone")->trigger();
    EXPECT_FALSE(entry("mnuCopy")->isEnabled());

    freshWindow();
    // An 8BPP entry is a tile number with no flip bits, so a selection enables Copy but not the
    // flips.
    entry("mnu8BPP")->trigger();
    loadTileSet(8, 8);
    entry("mnuSelectAll")->trigger();
    EXPECT_TRUE(entry("mnuCopy")->isEnabled());
    EXPECT_FALSE(entry("mnuFlipH")->isEnabled());
    EXPECT_FALSE(entry("mnuFlipV")->isEnabled());
}

TEST_F(BlockCommands, CopyPutsBothFormsAndCutAndDeleteLeaveEntryZero)
{
    loadTileSet(8, 8);
    paintRow();
    select(cell(2, 2), cell(4, 2));
    entry("mnuCopy")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Each entry is four hex digits: 0402 is tile 2 with bit 0x0400, the horizontal flip.
    EXPECT_EQ(data->text(), QStringLiteral("0001 0402 0003"));
    const BlockRead binary = ReadBlockBinary(data->data(QLatin1String(kMapBlockMimeType)));
    ASSERT_TRUE(binary.ok());
    EXPECT_EQ(binary.block.width, 3);
    EXPECT_EQ(binary.block.entry(1, 0), 0x0402);

    struct Case {
        const char *entryName;
        const char *step;
    };
    // Both commands empty the cells; only Cut also fills the clipboard. The selection is made
    // once, before the loop, so it has to survive the first round's command and undo.
    for (const Case &c : {Case{"mnuCut", "&Undo Cut"}, Case{"mnuDelete", "&Undo Delete"}}) {
        QGuiApplication::clipboard()->clear();
        entry(c.entryName)->trigger();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(partsAt(2 + i, 2), zero()) << c.entryName << i;
        EXPECT_TRUE(CellShows(mapView()->image(), 3, 2, 0));
        EXPECT_EQ(undoText(), QLatin1String(c.step));
        // Expects empty text after Delete and some text after Cut. The std::string makes this a
        // comparison of characters, not of pointers.
        EXPECT_EQ(QGuiApplication::clipboard()->text().isEmpty(), c.entryName != std::string("mnuCut"));
        // Again on the empty cells: no step.
        const int steps = w().findChild<QUndoStack *>()->count();
        entry(c.entryName)->trigger();
        EXPECT_EQ(w().findChild<QUndoStack *>()->count(), steps);
        // Brings the painted row back for the next round; one undo is enough, as the second run
        // added no step.
        entry("mnuUndo")->trigger();
        EXPECT_EQ(entryAt(3, 2).tileNumber, 2);
        EXPECT_TRUE(CellShows(mapView()->image(), 3, 2, 2, QStringLiteral("01")));
    }
}

TEST_F(BlockCommands, FlipsSwapTheEntriesAndToggleTheirBits)
{
    loadTileSet(8, 8);
    paintRow();
    select(cell(2, 2), cell(4, 2));
    entry("mnuFlipH")->trigger();
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Flip Horizontally"));
    // The row 1, 2 mirrored, 3 is read from the other end and each horizontal bit is toggled: 3
    // mirrored, 2 plain, 1 mirrored.
    const int tiles[] = {3, 2, 1};
    const char *flips[] = {"01", "00", "01"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entryAt(2 + i, 2).tileNumber, tiles[i]);
        EXPECT_EQ(entryAt(2 + i, 2).flip, QLatin1String(flips[i]));
        EXPECT_TRUE(CellShows(mapView()->image(), 2 + i, 2, tiles[i], QLatin1String(flips[i])));
    }
    entry("mnuFlipV")->trigger(); // one row: only the bits
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Flip Vertically"));
    EXPECT_EQ(entryAt(2, 2).flip, QStringLiteral("11"));
    entry("mnuUndo")->trigger();
    entry("mnuUndo")->trigger();
    EXPECT_EQ(entryAt(2, 2).tileNumber, 1);
    EXPECT_EQ(framedSelection(), QRect(2, 2, 3, 1));
}

TEST_F(BlockCommands, PastePreviewFollowsThePointerAndEachPressPlacesIt)
{
    loadTileSet(8, 8);
    putTextOnClipboard(QStringLiteral("0005 0406\n0007 0008\n"));
    entry("mnuPaste")->trigger();
    ASSERT_TRUE(w().isPasting());
    const ByteBuffer before = w().state.mapData;
    const QImage picture = mapView()->image();
    Move(mapView(), cell(5, 4));
    EXPECT_EQ(mapView()->overlayPosition(), QPoint(40, 32));
    EXPECT_EQ(mapView()->overlay().size(), QSize(16, 16));
    EXPECT_TRUE(CellShows(mapView()->overlay(), 1, 0, 6, QStringLiteral("01")));
    Move(mapView(), cell(29, 19)); // held inside the map as the brush is
    // The block is 2 by 2 and the map 30 by 20, so its top left cell stops at (28, 18): 28 * 8 =
    // 224 and 18 * 8 = 144.
    EXPECT_EQ(mapView()->overlayPosition(), QPoint(224, 144));
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(mapView()->image(), picture);

    Click(mapView(), cell(29, 19));
    EXPECT_EQ(entryAt(28, 18).tileNumber, 5);
    EXPECT_EQ(partsAt(29, 18), std::make_tuple(6, QStringLiteral("01"), 0));
    EXPECT_EQ(entryAt(29, 19).tileNumber, 8);
    EXPECT_TRUE(CellShows(mapView()->image(), 28, 19, 7));
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Paste"));
    entry("mnuToolFloodFill")->trigger(); // any tool places it
    // The block is still held after the first press. Here it covers (0, 0) to (1, 1); cell (2, 0)
    // staying 0 shows that the press did not flood fill.
    Click(mapView(), cell(0, 0));
    EXPECT_EQ(entryAt(1, 1).tileNumber, 8);
    EXPECT_EQ(entryAt(2, 0).tileNumber, 0);

    window->activateWindow();
    // The key is sent only once the window is active; the test stops here if that does not happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(w().isPasting());
    EXPECT_TRUE(mapView()->overlay().isNull());
}

TEST_F(BlockCommands, PasteRefusesTilesTheTileSetLacks)
{
    loadTileSet(8, 8);
    // A block already under way: the refused one replaces it, and the next press places nothing.
    putTextOnClipboard(QStringLiteral("0001"));
    entry("mnuPaste")->trigger();
    ASSERT_TRUE(w().isPasting());
    // An 8 by 8 tile set numbers its tiles 0 to 63, so hex 0040, which is 64, is the first number
    // it lacks.
    putTextOnClipboard(QStringLiteral("0001 0040"));
    std::vector<MsgRequest> shown;
    {
        ScopedMsgResponder boxes([&](const MsgRequest &request) {
            shown.push_back(request);
            return MsgAnswer::Ok;
        });
        entry("mnuPaste")->trigger();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("The block uses tile 64, but the TileSet has 64 tiles."));
    EXPECT_EQ(shown[0].title, QStringLiteral("WARNING"));
    EXPECT_EQ(shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(shown[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(w().isPasting());
    const ByteBuffer before = w().state.mapData;
    Click(mapView(), cell(3, 3));
    EXPECT_EQ(w().state.mapData, before);
}

TEST_F(BlockCommands, DragFromInsideTheSelectionMovesItAndEscapeTakesItBack)
{
    loadTileSet(8, 8);
    paintRow();
    select(cell(2, 2), cell(4, 2));
    const ByteBuffer before = w().state.mapData;

    // The drag takes hold of the middle cell and ends 1 right and 3 down, so the frame goes from
    // (2, 2) to (3, 5).
    Press(mapView(), cell(3, 2));
    Move(mapView(), cell(4, 2), Qt::LeftButton); // over its own cells
    Move(mapView(), cell(4, 5), Qt::LeftButton);
    Release(mapView(), cell(4, 5));
    EXPECT_EQ(framedSelection(), QRect(3, 5, 3, 1));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entryAt(3 + i, 5).tileNumber, 1 + i);
        EXPECT_EQ(partsAt(2 + i, 2), zero());
    }
    EXPECT_TRUE(CellShows(mapView()->image(), 5, 5, 3));
    EXPECT_TRUE(CellShows(mapView()->image(), 2, 2, 0));
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Move"));
    // Clearing the old cells and filling the new ones is one step, so a single undo restores every
    // byte.
    entry("mnuUndo")->trigger();
    EXPECT_EQ(w().state.mapData, before);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const int steps = w().findChild<QUndoStack *>()->count();
    // Read back instead of assumed, so the second drag starts inside the selection wherever the
    // undo has put it.
    const QRect selected = w().mapSelection();
    Press(mapView(), cell(selected.left(), selected.top()));
    Move(mapView(), cell(selected.left() + 2, selected.top() + 3), Qt::LeftButton);
    // Escape comes while the button is still down; the release after it must not drop the cells.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    Release(mapView(), cell(selected.left() + 2, selected.top() + 3));
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(w().mapSelection(), selected);
    EXPECT_EQ(w().findChild<QUndoStack *>()->count(), steps);
}

} // namespace
