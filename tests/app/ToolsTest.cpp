// The Tools menu through the window: its place in the bar, the radio entries and their letter
// keys (kept from the lists and text boxes), and the fills on the map view's left button, each
// one step of the history, with the right button still picking.
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QCheckBox>
#include <QUndoStack>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace testsupport;

namespace {

class Tools : public WindowTest {
protected:
    frmMain &w() { return *window; }
    PictureBox *mapView() { return Control<PictureBox>(w(), "picTileMap"); }
    void pressTile(int c, int r) { Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * c + 1, 8 * r + 1)); }
    static QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    int tileAt(int c, int r) { return tileAtIn(w(), c, r); }
    static int tileAtIn(frmMain &window, int c, int r)
    {
        const int n = r * window.mapWidth() + c;
        return DecodeMapEntry(window.state.mapData[2 * n], window.state.mapData[2 * n + 1]).tileNumber;
    }
    QAction *entry(const char *name) { return Control<QAction>(w(), QLatin1String(name)); }
    QString undoText() { return entry("mnuUndo")->text(); }
    // The cells of tile t, row by row, as a picture of the map: '#' for t, '.' for any other.
    QString cellsOf(int t)
    {
        QString picture;
        for (int r = 0; r < w().mapHeight(); ++r) {
            for (int c = 0; c < w().mapWidth(); ++c)
                picture += tileAt(c, r) == t ? QLatin1Char('#') : QLatin1Char('.');
            picture += QLatin1Char('\n');
        }
        return picture;
    }
    void pressWithShift(QPoint at)
    {
        SendMouse(mapView(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::ShiftModifier);
        Release(mapView(), at);
    }
};

TEST_F(Tools, MenuFollowsEditWithPaintChosenAndIsNeverSwept)
{
    QStringList bar;
    for (const QAction *menu : w().menuBar()->actions())
        bar << menu->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Palette", "&Help"}));

    const char *names[] = {"mnuToolPaint", "mnuToolSelect", "mnuToolFloodFill", "mnuToolRectangleFill"};
    for (const char *name : names)
        EXPECT_EQ(entry(name)->isChecked(), name == names[0]) << name;
    // Usable before any tile set, and after the controls are swept on.
    for (int loaded = 0; loaded < 2; ++loaded) {
        if (loaded)
            loadTileSet(8, 8);
        for (const char *name : names)
            EXPECT_TRUE(entry(name)->isEnabled()) << name << loaded;
    }
    entry("mnuToolRectangleFill")->trigger();
    for (const char *name : names)
        EXPECT_EQ(entry(name)->isChecked(), name == names[3]) << name;
    EXPECT_EQ(w().currentTool(), frmMain::MapTool::RectangleFill);
}

TEST_F(Tools, LetterKeysChooseToolsExceptInListsAndTextBoxes)
{
    loadTileSet(8, 8);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        Qt::Key key;
        frmMain::MapTool tool;
    };
    for (const Case &c : {Case{Qt::Key_F, frmMain::MapTool::FloodFill}, Case{Qt::Key_S, frmMain::MapTool::Select},
                          Case{Qt::Key_R, frmMain::MapTool::RectangleFill}, Case{Qt::Key_P, frmMain::MapTool::Paint}}) {
        mapView()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(w().currentTool(), c.tool) << c.key;
    }

    // A list keeps its type-ahead and a box its text.
    QComboBox *palettes = Control<QComboBox>(w(), "cmbPal");
    palettes->setFocus();
    QTest::keyClick(palettes, Qt::Key_F);
    EXPECT_EQ(w().currentTool(), frmMain::MapTool::Paint);
    QLineEdit *width = Control<QLineEdit>(w(), "txtTMW");
    if (width->isVisible()) {
        width->setFocus();
        QTest::keyClick(width, Qt::Key_R);
        EXPECT_EQ(w().currentTool(), frmMain::MapTool::Paint);
    }
}

TEST_F(Tools, FloodFillTakesLikeEntriesOrWithShiftLikeTilesAsOneStep)
{
    loadTileSet(8, 8);
    // Tile 1 in a column wall at 3, with one of its cells mirrored.
    pressTile(1, 0);
    for (int r = 0; r < 20; ++r)
        Click(mapView(), cell(3, r));
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(true);
    Click(mapView(), cell(3, 7));
    Control<QCheckBox>(w(), "chkFlipH")->setChecked(false);
    pressTile(2, 0);
    entry("mnuToolFloodFill")->trigger();

    Click(mapView(), cell(0, 0)); // the left side of the wall
    QString expected;
    for (int r = 0; r < 20; ++r)
        expected += QStringLiteral("###...........................\n");
    EXPECT_EQ(cellsOf(2), expected);
    EXPECT_TRUE(CellShows(mapView()->image(), 2, 19, 2));
    EXPECT_TRUE(CellShows(mapView()->image(), 4, 0, 0));
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Flood Fill"));

    // Again on what it filled: nothing changes, no step.
    const int steps = w().findChild<QUndoStack *>()->count();
    Click(mapView(), cell(1, 1));
    EXPECT_EQ(w().findChild<QUndoStack *>()->count(), steps);

    // Whole entries: the mirrored cell stops a fill of the wall; Shift takes it too.
    pressTile(5, 0);
    Click(mapView(), cell(3, 0));
    EXPECT_EQ(tileAt(3, 6), 5);
    EXPECT_EQ(tileAt(3, 7), 1);
    EXPECT_EQ(tileAt(3, 8), 1);
    entry("mnuUndo")->trigger();
    pressWithShift(cell(3, 0));
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(tileAt(3, r), 5) << r;
    EXPECT_TRUE(CellShows(mapView()->image(), 3, 7, 5));

    entry("mnuUndo")->trigger();
    EXPECT_EQ(tileAt(3, 7), 1);
    EXPECT_TRUE(CellShows(mapView()->image(), 3, 7, 1, QStringLiteral("01")));
    entry("mnuUndo")->trigger();
    EXPECT_EQ(cellsOf(2).count(QLatin1Char('#')), 0);
    EXPECT_EQ(cellsOf(1).count(QLatin1Char('#')), 20);
}

TEST_F(Tools, FloodFillRepeatsTheBlockFromThePressedCell)
{
    loadTileSet(8, 8);
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(3, 0); // tiles 3 and 4
    entry("mnuToolFloodFill")->trigger();
    Click(mapView(), cell(5, 2));
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(tileAt(c, 0), (c - 5) % 2 == 0 ? 3 : 4) << c;
}

TEST_F(Tools, RectangleFillSpansTheDragAndFillsOnRelease)
{
    loadTileSet(8, 8);
    pressTile(6, 0);
    entry("mnuToolRectangleFill")->trigger();

    Press(mapView(), cell(5, 3));
    Move(mapView(), cell(2, 1), Qt::LeftButton);
    EXPECT_EQ(cellsOf(6).count(QLatin1Char('#')), 0); // nothing before the release, only a frame
    EXPECT_EQ(mapView()->outline(), QRect(16, 8, 32, 24));
    Release(mapView(), cell(2, 1));
    EXPECT_TRUE(mapView()->outline().isNull());
    QString expected;
    for (int r = 0; r < 20; ++r)
        expected += r >= 1 && r <= 3 ? QStringLiteral("..####........................\n")
                                     : QStringLiteral("..............................\n");
    EXPECT_EQ(cellsOf(6), expected);
    EXPECT_TRUE(CellShows(mapView()->image(), 5, 3, 6));
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Rectangle Fill"));

    // Dragged past the view's top-left corner: held at cell 0, not one pixel short of it.
    Press(mapView(), cell(1, 1));
    Release(mapView(), QPoint(-1, -1));
    EXPECT_EQ(tileAt(0, 0), 6);
    EXPECT_EQ(tileAt(1, 1), 6);
    EXPECT_EQ(tileAt(2, 0), 0);

    entry("mnuUndo")->trigger();
    entry("mnuUndo")->trigger();
    EXPECT_EQ(cellsOf(6).count(QLatin1Char('#')), 0);
    EXPECT_TRUE(CellShows(mapView()->image(), 5, 3, 0));
}

TEST_F(Tools, OnlyTheLeftButtonDiffersBetweenTools)
{
    loadTileSet(8, 8);
    pressTile(2, 0);
    Click(mapView(), cell(7, 7)); // painted with Paint
    pressTile(4, 0);
    for (const char *tool : {"mnuToolSelect", "mnuToolFloodFill", "mnuToolRectangleFill"}) {
        SCOPED_TRACE(tool);
        entry(tool)->trigger();
        const ByteBuffer before = w().state.mapData;
        Click(mapView(), cell(7, 7), Qt::RightButton);
        EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text().right(3), QStringLiteral("002"));
        Click(mapView(), cell(9, 9), Qt::MiddleButton);
        EXPECT_EQ(w().state.mapData, before);
        pressTile(4, 0);
    }
}

} // namespace
