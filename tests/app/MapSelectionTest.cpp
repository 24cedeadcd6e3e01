// The selection of map cells through the window: the Select tool's drag, Select All and Select
// None, Escape, the outline in both map views, and what keeps or clears it.
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"

#include <QAction>
#include <QPushButton>

using namespace testsupport;

namespace {

class MapSelection : public WindowTest {
protected:
    frmMain &w() { return *window; }
    PictureBox *mapView() { return Control<PictureBox>(w(), "picTileMap"); }
    // The point 3 pixels right and 5 down from the cell's corner, inside its 8 x 8 pixels: cell(5,
    // 3) is (43, 29), and 43 / 8 and 29 / 8 give 5 and 3 back.
    static QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    QAction *entry(const char *name) { return Control<QAction>(w(), QLatin1String(name)); }
    // The selection as both map views frame it, in cells; they must agree.
    QRect framed()
    {
        const QRect pixels = mapView()->outline();
        EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->outline(), pixels);
        // An outline of (16, 8, 32, 24) pixels becomes the cells (2, 1, 4, 3). No outline gives an
        // empty QRect, which the tests compare with QRect().
        return pixels.isNull() ? QRect() : QRect(pixels.x() / 8, pixels.y() / 8, pixels.width() / 8, pixels.height() / 8);
    }
    void drag(QPoint from, QPoint to)
    {
        Press(mapView(), from);
        Move(mapView(), to, Qt::LeftButton);
        Release(mapView(), to);
    }
};

TEST_F(MapSelection, DragSpansTheCellsFromPressToReleaseAndChangesNoCell)
{
    loadTileSet(8, 8);
    entry("mnuToolSelect")->trigger();
    // Copies taken before the drags, so that selecting can be shown to leave the entries and the
    // picture as they were.
    const ByteBuffer before = w().state.mapData;
    const QImage picture = mapView()->image();
    struct Case {
        QPoint from, to;
        QRect cells;
    };
    // A drag up and left spans the same cells: columns 2 to 5 and rows 1 to 3 make 4 x 3. Releases
    // outside the map are pulled to its edge: (900, 900) counts as cell (29, 19), (-1, -1) as (0,
    // 0).
    for (const Case &c : {Case{cell(5, 3), cell(2, 1), QRect(2, 1, 4, 3)}, Case{cell(7, 8), cell(7, 8), QRect(7, 8, 1, 1)},
                          Case{cell(28, 18), QPoint(900, 900), QRect(28, 18, 2, 2)},
                          Case{cell(1, 1), QPoint(-1, -1), QRect(0, 0, 2, 2)}}) {
        drag(c.from, c.to);
        EXPECT_EQ(w().mapSelection(), c.cells) << c.from.x() << "," << c.from.y();
        EXPECT_EQ(framed(), c.cells);
    }
    EXPECT_EQ(w().state.mapData, before);
    EXPECT_EQ(mapView()->image(), picture);
}

TEST_F(MapSelection, AllNoneAndEscape)
{
    EXPECT_FALSE(entry("mnuSelectAll")->isEnabled());
    loadTileSet(8, 8);
    ASSERT_TRUE(entry("mnuSelectAll")->isEnabled());
    ASSERT_TRUE(entry("mnuSelectNone")->isEnabled());
    EXPECT_EQ(entry("mnuSelectAll")->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    EXPECT_EQ(entry("mnuSelectNone")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+A")));

    entry("mnuSelectAll")->trigger();
    EXPECT_EQ(framed(), QRect(0, 0, 30, 20));
    entry("mnuSelectNone")->trigger();
    EXPECT_EQ(framed(), QRect());
    EXPECT_TRUE(w().mapSelection().isEmpty());

    window->activateWindow();
    // Key events go to the active window, so Escape is sent only once the window has become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    entry("mnuSelectAll")->trigger();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(w().mapSelection().isEmpty());
    EXPECT_EQ(framed(), QRect());
}

TEST_F(MapSelection, KeptByUndoAndRedoClearedByANewSize)
{
    loadTileSet(8, 8);
    Click(mapView(), cell(3, 3)); // a Paint step
    entry("mnuToolSelect")->trigger();
    drag(cell(1, 1), cell(4, 2));
    entry("mnuUndo")->trigger();
    EXPECT_EQ(framed(), QRect(1, 1, 4, 2));
    entry("mnuRedo")->trigger();
    EXPECT_EQ(framed(), QRect(1, 1, 4, 2));

    // The map becomes wider than 30, which gives the drag below its column 30. The undo goes back
    // to 30 columns, so of columns 29 and 30 only 29 stays selected.
    ClickButton(Control<QPushButton>(w(), "cmdWMore"));
    EXPECT_EQ(framed(), QRect());

    // A step that takes the map back to a smaller size keeps what still fits.
    drag(cell(29, 0), cell(30, 2));
    EXPECT_EQ(framed(), QRect(29, 0, 2, 3));
    entry("mnuUndo")->trigger();
    EXPECT_EQ(w().mapWidth(), 30);
    EXPECT_EQ(framed(), QRect(29, 0, 1, 3));
}

} // namespace
