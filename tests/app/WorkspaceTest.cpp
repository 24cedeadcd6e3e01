// The window that grows: its least size in each mode, what moves and what grows as it is
// resized, the map's scroll ranges following the holders, its size across runs and across mode
// changes, and painting in a grown window.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>

using namespace testsupport;

namespace {

class Workspace : public MapFileTest {
protected:
    QWidget *client() { return Control<QWidget>(w(), "client"); }
    QStatusBar *statusBar() { return Control<QStatusBar>(w(), "staStatusBar"); }
    int menuBarHeight() { return w().menuBar()->height(); }
    int statusBarHeight() { return statusBar()->isVisible() ? statusBar()->height() : 0; }

    // Resizes the window as a person dragging its corner does, by whole pixels.
    void growBy(int dw, int dh)
    {
        w().resize(w().width() + dw, w().height() + dh);
        QApplication::sendPostedEvents();
    }

    // Where every named widget of the client area stands, relative to the client area.
    QHash<QString, QRect> places()
    {
        QHash<QString, QRect> all;
        for (QWidget *child : client()->findChildren<QWidget *>())
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
                all.insert(child->objectName(), QRect(child->mapTo(client(), QPoint(0, 0)), child->size()));
        return all;
    }
};

TEST_F(Workspace, NeverSmallerThanTheModesLeastSizeWithTheStatusBarWhenShown)
{
    const struct {
        ColourMode mode;
        bool statusLine;
        int clientHeight;
    } cases[] = {
        {ColourMode::Bpp4, false, 491},     {ColourMode::Bpp8, false, 472},
        {ColourMode::Bpp8Text, false, 472}, {ColourMode::Bpp4, true, 491},
        {ColourMode::Bpp8, true, 472},      {ColourMode::Bpp8Text, true, 472},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " status line " << c.statusLine);
        freshWindow();
        useMode(c.mode);
        if (c.statusLine)
            Control<QAction>(w(), "mnuStatusLine")->trigger();
        QApplication::sendPostedEvents();
        const QSize least(441, menuBarHeight() + c.clientHeight + statusBarHeight());
        EXPECT_EQ(w().size(), least);
        EXPECT_EQ(w().minimumSize(), least);
        growBy(-100, -100);
        EXPECT_EQ(w().size(), least);
        EXPECT_EQ(client()->size(), QSize(441, c.clientHeight));
        EXPECT_EQ(client()->pos(), QPoint(0, menuBarHeight()));
    }
}

TEST_F(Workspace, GrowingMovesTheRightPanelsAndTheBottomStripAndWidensTheMapViews)
{
    loadTileSet(8, 8);
    const QHash<QString, QRect> before = places();
    growBy(203, 117);
    EXPECT_EQ(client()->size(), QSize(441 + 203, 491 + 117));

    const struct {
        const char *name;
        QRect place; // relative to the client area
    } grown[] = {
        {"frmInfo", {312 + 203, 8, 121, 81}},
        {"frmTileSelection", {312 + 203, 104, 121, 129}},
        {"frmSize", {312 + 203, 248, 121, 217}},
        {"frmTileMap", {8, 248, 289 + 203, 217 + 117}},
        {"picMapHold0", {8 + 16, 248 + 24, 240 + 203, 160 + 117}},
        {"VMapScroll0", {8 + 256 + 203, 248 + 23, 17, 161 + 117}},
        {"HMapScroll0", {8 + 16, 248 + 184 + 117, 241 + 203, 17}},
        {"frmPalMap", {8, 248, 289 + 203, 217 + 117}},
        {"picMapHold1", {8 + 16, 248 + 24, 240 + 203, 160 + 117}},
        {"VMapScroll1", {8 + 256 + 203, 248 + 23, 17, 161 + 117}},
        {"HMapScroll1", {8 + 16, 248 + 184 + 117, 241 + 203, 17}},
        {"tabsMaps", {14, 458 + 117, 137, 28}},
        {"picPalHold", {160, 472 + 117, 128, 41}},
        {"HScrollOpacity", {314 + 203, 472 + 117, 117, 13}},
        {"picSelected", {448 + 203, 16, 8, 8}},
    };
    QHash<QString, QRect> expected = before;
    QSet<QString> placed;
    for (const auto &g : grown)
        placed.insert(QLatin1String(g.name));
    for (const auto &g : grown) {
        const QString name = QLatin1String(g.name);
        const QPoint shift = g.place.topLeft() - before.value(name).topLeft();
        expected[name] = g.place;
        // What lies inside a moved control goes along with it.
        QWidget *moved = Control<QWidget>(w(), name);
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!placed.contains(it.key()) && moved->isAncestorOf(Control<QWidget>(w(), it.key())))
                it.value().translate(shift);
    }
    const QHash<QString, QRect> after = places();
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();

    // Back at the least size every control stands where it stood.
    growBy(-203, -117);
    EXPECT_EQ(places(), before);
}

TEST_F(Workspace, ScrollRangesFollowTheHoldersAndReachTheMapsLastPixels)
{
    loadTileSet(8, 8);
    w().ResizeTileMap(64, 48, ColourMode::Bpp4, false);
    const struct {
        int dw, dh;
        int farRight, farDown; // far ends of the bars
    } cases[] = {
        {0, 0, -34, -28},     // 512 x 384 in 240 x 160
        {100, 52, -22, -22},  // in 340 x 212: 21.5 and 21.5 tiles past the holder
        {96, 48, -22, -22},   // in 336 x 208: whole tiles
        {272, 224, 0, 0},     // in 512 x 384: the map fits
        {400, 300, 0, 0},
        {0, 0, -34, -28},     // back again
    };
    ScrollBar *right = Control<ScrollBar>(w(), "HMapScroll0");
    ScrollBar *down = Control<ScrollBar>(w(), "VMapScroll0");
    PictureBox *view = Control<PictureBox>(w(), "picTileMap");
    QWidget *holder = Control<QWidget>(w(), "picMapHold0");
    const QSize least = w().size();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dw << "," << c.dh);
        right->setValue(right->minimum());
        down->setValue(down->minimum());
        w().resize(least + QSize(c.dw, c.dh));
        QApplication::sendPostedEvents();
        for (const char *bar : {"HMapScroll", "VMapScroll"})
            for (int k = 0; k < 2; ++k) {
                ScrollBar *b = Control<ScrollBar>(w(), QStringLiteral("%1%2").arg(QLatin1String(bar)).arg(k));
                EXPECT_EQ(b->farEnd(), QLatin1String(bar) == QLatin1String("HMapScroll") ? c.farRight : c.farDown);
                EXPECT_EQ(b->isEnabled(), b->farEnd() < 0);
            }
        // At the far ends the map's last column and row are inside the holder.
        right->setValue(right->farEnd());
        down->setValue(down->farEnd());
        EXPECT_EQ(view->pos(), QPoint(8 * right->farEnd(), 8 * down->farEnd()));
        EXPECT_LE(view->x() + view->width(), holder->width());
        EXPECT_LE(view->y() + view->height(), holder->height());
        if (right->farEnd() < 0) {
            EXPECT_GT(view->x() + view->width(), holder->width() - 8);
        }
    }
}

TEST_F(Workspace, ModeChangesKeepAGrownWindowsHeight)
{
    const struct {
        ColourMode from, to;
        int dw, dh;         // grown in the first mode
        int clientHeight;   // after the change
    } cases[] = {
        {ColourMode::Bpp4, ColourMode::Bpp8, 0, 0, 472},
        {ColourMode::Bpp8, ColourMode::Bpp4, 0, 0, 491},
        {ColourMode::Bpp4, ColourMode::Bpp8Text, 0, 50, 541},
        {ColourMode::Bpp8, ColourMode::Bpp4, 0, 50, 522},
        {ColourMode::Bpp4, ColourMode::Bpp8, 30, 0, 491},
        // Wider only, at the 8BPP height: at least the height 4BPP needs.
        {ColourMode::Bpp8, ColourMode::Bpp4, 30, 0, 491},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " to " << int(c.to) << " grown " << c.dw << "," << c.dh);
        freshWindow();
        loadTileSet(8, 8);
        useMode(c.from);
        growBy(c.dw, c.dh);
        useMode(c.to);
        QApplication::sendPostedEvents();
        EXPECT_EQ(client()->size(), QSize(441 + c.dw, c.clientHeight));
        EXPECT_EQ(w().height(), menuBarHeight() + c.clientHeight);
        // The map frame takes whatever height is beyond the mode's least.
        const int least = c.to == ColourMode::Bpp4 ? 491 : 472;
        EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->geometry(),
                  QRect(8, 248, 289 + c.dw, 217 + c.clientHeight - least));
        EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->y(), 458 + c.clientHeight - least);
    }
}

TEST_F(Workspace, PaintingReachesCellsOnlyAGrownWindowShows)
{
    loadTileSet(8, 8);
    w().ResizeTileMap(64, 48, ColourMode::Bpp4, false);
    growBy(200, 120);
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 5 + 1, 8 * 2 + 1)); // tile 21
    PictureBox *view = Control<PictureBox>(w(), "picTileMap");
    // Cell 50,30 lies in the holder, right and below of where the least size ends.
    Click(view, QPoint(8 * 50 + 3, 8 * 30 + 3));
    const MapEntry painted = DecodeMapEntry(w().state.mapData[2 * (30 * 64 + 50)], w().state.mapData[2 * (30 * 64 + 50) + 1]);
    EXPECT_EQ(painted.tileNumber, 21);
    EXPECT_TRUE(CellShows(view->image(), 50, 30, 21));
    QWidget *holder = Control<QWidget>(w(), "picMapHold0");
    EXPECT_TRUE(QRect(QPoint(0, 0), holder->size()).contains(view->mapTo(holder, QPoint(8 * 50 + 3, 8 * 30 + 3))));
    EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(), QStringLiteral("TileMap (50,30)"));

    // A right press there picks it back.
    Click(Control<PictureBox>(w(), "picTileSet"), QPoint(1, 1));
    Click(view, QPoint(8 * 50 + 3, 8 * 30 + 3), Qt::RightButton);
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 015"));
}

TEST_F(Workspace, TheSizeComesBackAtTheNextStartNeverBelowTheLeast)
{
    window->showCentred();
    growBy(150, 90);
    const QSize grown = w().size();
    QTimer::singleShot(0, window.get(), [this] { Control<QAction>(*window, "mnuExit")->trigger(); });
    QApplication::exec();

    freshWindow();
    window->showCentred();
    QApplication::sendPostedEvents();
    EXPECT_EQ(w().size(), grown);
    EXPECT_EQ(client()->size(), QSize(441 + 150, 491 + 90));
    EXPECT_EQ(Control<Panel>(w(), "frmSize")->x(), 312 + 150);

    // A size kept smaller than the layout's, as a hand-edited file may hold.
    EditorSettings().setWindowSize(QSize(200, 100));
    freshWindow();
    window->showCentred();
    QApplication::sendPostedEvents();
    EXPECT_EQ(client()->size(), QSize(441, 491));
    EXPECT_EQ(w().size(), w().minimumSize());
}

} // namespace
