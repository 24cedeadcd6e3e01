// View > Status Line: what it reads over each map view in each mode and off the map, its mark
// kept across runs, and the window growing by the bar with nothing above it moving.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"

#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

using namespace testsupport;

namespace {

// Drives a window through its View entry and pointer moves, then reads back the label's text and
// the bar's geometry. The accessors look their widgets up by object name on each call, so they
// follow freshWindow() to the window it puts in place. The reading tests load tiles, move the
// pointer and compare the label's text; the size test records the places of the widgets before a
// toggle and compares them after it.
class StatusLine : public MapFileTest {
protected:
    QAction *toggle() { return Control<QAction>(w(), "mnuStatusLine"); }
    QStatusBar *bar() { return Control<QStatusBar>(w(), "staStatusBar"); }
    QString text() { return Control<QLabel>(w(), "lblStatusLine")->text(); }
    PictureBox *mapView() { return Control<PictureBox>(w(), "picTileMap"); }

    // Every named widget of the window with its place on the screen.
    QHash<QString, QRect> places()
    {
        QHash<QString, QRect> all;
        for (QWidget *child : Control<QWidget>(w(), "client")->findChildren<QWidget *>())
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
                all.insert(child->objectName(), QRect(child->mapToGlobal(QPoint(0, 0)), child->size()));
        return all;
    }
};

TEST_F(StatusLine, ReadsTheHoveredCellInEachMode)
{
    // The tile is in the low ten bits, then come H, V and four bits of palette: 0x2423 is tile
    // 0x023 with bit 10 for H and palette 2. In 8BPP Text the palette bits are not read out, so
    // 0x3C08 gives tile 008 with both flips. 8BPP entries are one byte and have no flips.
    const struct {
        ColourMode mode;
        unsigned entry;
        int column, row;
        const char *text;
    } cases[] = {
        {ColourMode::Bpp4, 0x2423, 12, 7, "Cell 12,7  Entry 2423  Tile 023  Flip H  Palette 2  100%"},
        {ColourMode::Bpp4, 0xF805, 0, 0, "Cell 0,0  Entry F805  Tile 005  Flip V  Palette F  100%"},
        {ColourMode::Bpp4, 0x0000, 29, 19, "Cell 29,19  Entry 0000  Tile 000  Flip -  Palette 0  100%"},
        {ColourMode::Bpp8Text, 0x3C08, 3, 1, "Cell 3,1  Entry 3C08  Tile 008  Flip HV  100%"},
        {ColourMode::Bpp8Text, 0x00FF, 10, 19, "Cell 10,19  Entry 00FF  Tile 0FF  Flip -  100%"},
        {ColourMode::Bpp8, 0xC8, 5, 2, "Cell 5,2  Entry C8  Tile 0C8  100%"},
        {ColourMode::Bpp8, 0x07, 29, 0, "Cell 29,0  Entry 07  Tile 007  100%"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        freshWindow();
        useMode(c.mode);
        loadTileSet(16, 16);
        const int bytes = BytesPerEntry(c.mode);
        ByteBuffer map(std::size_t(30 * 20 * bytes), 0);
        // Cell 12,7 is entry 7 * 30 + 12 = 222, which starts at byte 444 when entries take two
        // bytes; 0x23 goes there and 0x24 after it.
        const std::size_t at = std::size_t(c.row * 30 + c.column) * std::size_t(bytes);
        map[at] = std::uint8_t(c.entry & 0xFF);
        if (bytes == 2)
            map[at + 1] = std::uint8_t(c.entry >> 8);
        openMap(map);
        // The offset above counts 30 cells to a row, so this size has to be chosen before the
        // entry lies under the cell the test hovers.
        chooseSize(QStringLiteral("30x20"));
        ASSERT_EQ(mapSize(), QSize(30, 20));
        ASSERT_EQ(w().state.mapData, map);
        toggle()->trigger();
        Move(mapView(), QPoint(8 * c.column + 7, 8 * c.row));
        EXPECT_EQ(text(), QLatin1String(c.text));
        if (HasPalettes(c.mode)) {
            // The palette map view reads the same cell.
            Move(Control<PictureBox>(w(), "picMapHold0"), QPoint(1, 1));
            // The move just before took the pointer off the map, so this text cannot be left over
            // from the tile map.
            Move(Control<PictureBox>(w(), "picPalMap"), QPoint(8 * c.column, 8 * c.row + 7));
            EXPECT_EQ(text(), QLatin1String(c.text));
        }
    }
}

TEST_F(StatusLine, ShowsTheZoomAloneOffTheMapAndFollowsAPaintedCell)
{
    loadTileSet(8, 8);
    toggle()->trigger();
    EXPECT_EQ(text(), QStringLiteral("100%"));
    Move(mapView(), QPoint(8 * 4 + 2, 8 * 6 + 2));
    EXPECT_EQ(text(), QStringLiteral("Cell 4,6  Entry 0000  Tile 000  Flip -  Palette 0  100%"));
    for (const char *away : {"picMapHold0", "frmTileMap"}) {
        Move(mapView(), QPoint(8 * 4 + 2, 8 * 6 + 2));
        // Each pass returns to cell 4,6 first; otherwise the second widget would only find the
        // text the first had left.
        Move(Control<QWidget>(w(), away), QPoint(2, 2));
        EXPECT_EQ(text(), QStringLiteral("100%")) << away;
    }
    // Left of the map, while a drag holds the pointer on the view.
    Move(mapView(), QPoint(-3, 9));
    // Plain integer division would turn -3 / 8 into 0 and name cell 0,1, so a negative position
    // has to count as off the map.
    EXPECT_EQ(text(), QStringLiteral("100%"));

    // A press on the hovered cell changes what it reads.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 3 + 1, 8 * 1 + 1)); // tile 11
    Move(mapView(), QPoint(8 * 4 + 2, 8 * 6 + 2));
    Click(mapView(), QPoint(8 * 4 + 2, 8 * 6 + 2));
    EXPECT_EQ(text(), QStringLiteral("Cell 4,6  Entry 000B  Tile 00B  Flip -  Palette 0  100%"));

    // The zoom reads at once; at 2x a screen point names the cell under it there.
    Control<QAction>(w(), "mnuZoomIn")->trigger();
    // Just the ending is checked: the pointer has not moved, and at 2x its point 34,50 falls in
    // cell 2,3 instead of 4,6.
    EXPECT_TRUE(text().endsWith(QLatin1String("  200%"))) << text().toStdString();
    Move(mapView(), QPoint(16 * 4 + 3, 16 * 6 + 3));
    EXPECT_EQ(text(), QStringLiteral("Cell 4,6  Entry 000B  Tile 00B  Flip -  Palette 0  200%"));
    Move(mapView(), QPoint(16 * 2 + 15, 16 * 3));
    EXPECT_EQ(text(), QStringLiteral("Cell 2,3  Entry 0000  Tile 000  Flip -  Palette 0  200%"));
}

TEST_F(StatusLine, TheWindowGrowsByTheBarAndNothingElseMoves)
{
    EXPECT_FALSE(toggle()->isChecked()) << "off at first start";
    EXPECT_TRUE(bar()->isHidden());
    // The second size has 64 pixels of height to spare, which a bar could take from the client;
    // the window must grow even then.
    for (const QSize grown : {QSize(0, 0), QSize(120, 64)}) {
        SCOPED_TRACE(testing::Message() << grown.width() << "x" << grown.height());
        freshWindow();
        loadTileSet(8, 8);
        w().resize(w().size() + grown);
        QApplication::sendPostedEvents();
        const QSize size = w().size();
        const QHash<QString, QRect> before = places();

        toggle()->trigger();
        QApplication::sendPostedEvents();
        EXPECT_TRUE(bar()->isVisible());
        EXPECT_GT(bar()->height(), 0);
        EXPECT_EQ(w().size(), size + QSize(0, bar()->height()));
        EXPECT_EQ(w().minimumSize().height(), w().menuBar()->height() + 491 + bar()->height());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 for a bar that
        // touches the client without a gap.
        EXPECT_EQ(bar()->geometry().top(), Control<QWidget>(w(), "client")->geometry().bottom() + 1);
        EXPECT_EQ(places(), before);

        toggle()->trigger();
        QApplication::sendPostedEvents();
        EXPECT_TRUE(bar()->isHidden());
        EXPECT_EQ(w().size(), size);
        EXPECT_EQ(places(), before);
    }
}

TEST_F(StatusLine, ItsMarkIsKeptForTheNextStart)
{
    // On comes first because a first start is off: the off pass then has a kept mark to replace
    // and is not met by the default.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        if (toggle()->isChecked() != on)
            toggle()->trigger();
        freshWindow();
        QApplication::sendPostedEvents();
        EXPECT_EQ(toggle()->isChecked(), on);
        EXPECT_EQ(bar()->isVisible(), on);
        EXPECT_EQ(w().height(), w().menuBar()->height() + 491 + (on ? bar()->height() : 0));
    }
}

} // namespace
