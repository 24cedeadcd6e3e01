// The View menu through the window: its place and entries, the zoom of both map views by entry,
// key and Ctrl+wheel, the wheel's scrolling, painting and markers at a zoom, presses off the view,
// the tile set view's own zoom, and the grid lines and screen outline with their marks kept.
#include "editing/MapZoom.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWheelEvent>
#include <functional>

using namespace testsupport;

namespace {

// The half-and-half blend of the lines, each channel rounded down.
QRgb Halfway(QRgb pixel, QRgb line)
{
    // The division drops the remainder, so white blended with black gives 127 and not 128. The
    // pixels are compared exactly, so the rounding matters.
    return qRgb((qRed(pixel) + qRed(line)) / 2, (qGreen(pixel) + qGreen(line)) / 2,
                (qBlue(pixel) + qBlue(line)) / 2);
}

// Gathers lookups by control name, simulated input and the joint check of bars and views that the
// zoom tests share.
class Zoom : public MapFileTest {
protected:
    PictureBox *view(const char *name) { return Control<PictureBox>(w(), name); }
    PictureBox *mapView() { return view("picTileMap"); }
    ScrollBar *bar(const char *name) { return Control<ScrollBar>(w(), name); }
    QAction *entry(const char *name) { return Control<QAction>(w(), QLatin1String(name)); }
    RectMarker *marker(const char *name) { return Control<RectMarker>(w(), name); }
    int tileAt(int c, int r)
    {
        // Cells lie row by row at two bytes each, so in a map 30 wide cell (5, 3) is n = 95, at
        // bytes 190 and 191.
        const int n = r * w().mapWidth() + c;
        return DecodeMapEntry(w().state.mapData[2 * n], w().state.mapData[2 * n + 1]).tileNumber;
    }
    // Holds while the tile set view is at 1x, where a tile is 8 pixels wide; at other zooms the
    // tests click at positions they work out themselves.
    void pressTile(int c, int r) { Click(view("picTileSet"), QPoint(8 * c + 1, 8 * r + 1)); }
    void openBigMap()
    {
        // The 4096 cells fill 64 x 64 exactly, far more than the holders show at once, so there is
        // room to scroll both ways.
        loadTileSet(8, 8);
        openMap(MixedMap(4096, 2));
        chooseSize(QStringLiteral("64x64"));
    }
    // The cell the map holders show at their top left, as the bars and both views say it.
    QPoint topLeftCell()
    {
        // The bars count downwards from 0, so a value of -5 means that cell 5 is at the edge.
        const QPoint cell(-bar("HMapScroll0")->value(), -bar("VMapScroll0")->value());
        EXPECT_EQ(bar("HMapScroll1")->value(), -cell.x());
        EXPECT_EQ(bar("VMapScroll1")->value(), -cell.y());
        const int z = w().mapZoom();
        // A view scrolls by moving behind its holder: with cell (5, 3) at the corner at 2x, it
        // stands at (-80, -48).
        EXPECT_EQ(mapView()->pos(), -8 * z * cell);
        EXPECT_EQ(view("picPalMap")->pos(), -8 * z * cell);
        return cell;
    }
    void wheel(QWidget *target, QPoint at, int angle, Qt::KeyboardModifiers modifiers = {})
    {
        // The angle goes into the vertical part, where 120 is one notch and a negative value turns
        // the wheel towards the user. The event is sent straight to the target, so the real mouse
        // pointer plays no part.
        QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    void activate()
    {
        // Shortcuts reach their entries only in the active window, so key presses need this first.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    bool enabled(const char *name) { return entry(name)->isEnabled(); }
};

TEST_F(Zoom, ViewMenuStandsBetweenEditAndToolsAndNoSweepTouchesIt)
{
    QStringList bar;
    for (const QAction *menu : w().menuBar()->actions())
        bar << menu->text();
    EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Palette", "&Help"}));
    QStringList entries;
    for (const QAction *a : Control<QMenu>(w(), "mnuView")->actions()) {
        if (a->isSeparator()) {
            entries << QStringLiteral("-");
            continue;
        }
        // The portable form spells the keys the same on each platform, so the list below can be
        // compared as plain text.
        const QString keys = QKeySequence::listToString(a->shortcuts(), QKeySequence::PortableText);
        entries << (keys.isEmpty() ? a->text() : a->text() + QLatin1Char(' ') + keys);
    }
    EXPECT_EQ(entries, (QStringList{"Zoom &In Ctrl+=; Ctrl++", "Zoom &Out Ctrl+-", "&Actual Size Ctrl+0", "-",
                                    "TileSet Zoom In", "TileSet Zoom Out", "TileSet Actual Size", "-",
                                    "Tile &Grid Ctrl+G", "Screen&block Lines", "Scree&n Outline", "-",
                                    "Status &Line"}));

    // A first start: 1x everywhere, only the outline ticked.
    const char *zoomEntries[] = {"mnuZoomIn", "mnuZoomOut", "mnuZoomActual",
                                 "mnuTileSetZoomIn", "mnuTileSetZoomOut", "mnuTileSetZoomActual"};
    // At 1x there is nothing to zoom out of or reset, so just the two zoom in entries are enabled.
    const bool atOneX[] = {true, false, false, true, false, false};
    for (std::size_t i = 0; i < std::size(zoomEntries); ++i)
        EXPECT_EQ(enabled(zoomEntries[i]), atOneX[i]) << zoomEntries[i];
    EXPECT_EQ(w().mapZoom(), 1);
    EXPECT_EQ(w().tileSetZoom(), 1);
    EXPECT_FALSE(entry("mnuTileGrid")->isChecked());
    EXPECT_FALSE(entry("mnuScreenblockLines")->isChecked());
    EXPECT_TRUE(entry("mnuScreenOutline")->isChecked());
    EXPECT_TRUE(mapView()->gridLines().isEmpty());

    // Zoomed in once, the controls swept off and on: every entry as its zoom has it.
    loadTileSet(8, 8);
    // One step puts both zooms at 2x, between their ends, where all six zoom entries are enabled.
    // A sweep that switched one of them off would therefore be noticed.
    entry("mnuZoomIn")->trigger();
    entry("mnuTileSetZoomIn")->trigger();
    for (const bool on : {false, true}) {
        w().SetControlsEnabled(on);
        EXPECT_TRUE(Control<QMenu>(w(), "mnuView")->menuAction()->isEnabled()) << on;
        for (const char *name : zoomEntries)
            EXPECT_TRUE(enabled(name)) << name << " swept " << on;
        for (const char *name : {"mnuTileGrid", "mnuScreenblockLines", "mnuScreenOutline"})
            EXPECT_TRUE(enabled(name)) << name << " swept " << on;
    }
}

TEST_F(Zoom, EntriesAndKeysKeepTheTopLeftCellAndStopAtTheirEnds)
{
    openBigMap();
    activate();
    // One bar of each map is moved, not both of the same map, so the checks also show that the two
    // pairs follow each other.
    bar("HMapScroll0")->setValue(-5);
    bar("VMapScroll1")->setValue(-3);
    struct Step {
        const char *what;
        std::function<void()> act;
        int zoom;
        QPoint topLeft;
    };
    // k is captured by value because the inner lambda runs long after key has returned.
    const auto key = [this](int k) { return [this, k] { QTest::keyClick(window.get(), Qt::Key(k), Qt::ControlModifier); }; };
    const auto trigger = [this](const char *name) { return [this, name] { entry(name)->trigger(); }; };
    // The steps build on each other. Five triggers from 3x reach 8x exactly, and the next step
    // shows that one more has no effect. A 240 pixel holder shows 30 cells at 1x, which leaves 64
    // - 30 = 34 as the furthest left cell; row 3 lies well within its range and stays.
    const Step steps[] = {
        {"Ctrl+=", key(Qt::Key_Equal), 2, {5, 3}},
        {"Ctrl++", key(Qt::Key_Plus), 3, {5, 3}},
        {"Zoom In", trigger("mnuZoomIn"), 4, {5, 3}},
        {"Ctrl+-", key(Qt::Key_Minus), 3, {5, 3}},
        {"Zoom In to 8x", [&] { for (int i = 0; i < 5; ++i) entry("mnuZoomIn")->trigger(); }, 8, {5, 3}},
        {"Ctrl+= at 8x", key(Qt::Key_Equal), 8, {5, 3}},
        {"far along at 8x", [&] { bar("HMapScroll0")->setValue(-60); }, 8, {60, 3}},
        // The 1x range ends at 34 cells: the view comes back as far as it must.
        {"Ctrl+0", key(Qt::Key_0), 1, {34, 3}},
        {"Zoom Out at 1x", trigger("mnuZoomOut"), 1, {34, 3}},
        {"Ctrl+- at 1x", key(Qt::Key_Minus), 1, {34, 3}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(w().mapZoom(), step.zoom);
        EXPECT_EQ(topLeftCell(), step.topLeft);
        for (const char *name : {"picTileMap", "picPalMap"}) {
            // Zooming enlarges the widget alone: at 3x the view is 1536 pixels wide while its
            // image keeps 64 x 8 = 512.
            EXPECT_EQ(view(name)->size(), QSize(512, 512) * step.zoom) << name;
            EXPECT_EQ(view(name)->image().size(), QSize(512, 512)) << name << ": the picture stays 1x";
        }
        // The far end is worked out from the map's cells, the zoom and the holder's pixels, 240
        // across and 160 down. It changes with each zoom, so a range left from the last one would
        // be caught.
        EXPECT_EQ(bar("HMapScroll0")->farEnd(), MapScrollFarEnd(64, step.zoom, 240));
        EXPECT_EQ(bar("VMapScroll1")->farEnd(), MapScrollFarEnd(64, step.zoom, 160));
        EXPECT_EQ(enabled("mnuZoomIn"), step.zoom < 8);
        EXPECT_EQ(enabled("mnuZoomOut"), step.zoom > 1);
        EXPECT_EQ(enabled("mnuZoomActual"), step.zoom > 1);
        EXPECT_EQ(w().tileSetZoom(), 1) << "the tile set view zooms alone";
    }
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(Zoom, WheelScrollsATileANotchAndWithCtrlZoomsAboutThePointedCell)
{
    openBigMap();
    PictureBox *holder = view("picMapHold0");
    // A negative turn moves on through the map, here by one row.
    wheel(mapView(), QPoint(20, 20), -120);
    EXPECT_EQ(topLeftCell(), QPoint(0, 1));
    // Shift turns the same wheel sideways, two notches for two columns, and the holder answers it
    // just as the view does.
    wheel(holder, QPoint(20, 20), -240, Qt::ShiftModifier);
    EXPECT_EQ(topLeftCell(), QPoint(2, 1));
    wheel(mapView(), QPoint(20, 20), 60);
    EXPECT_EQ(topLeftCell(), QPoint(2, 1)) << "half a notch waits for the other half";
    wheel(mapView(), QPoint(20, 20), 60);
    EXPECT_EQ(topLeftCell(), QPoint(2, 0));

    // Zooming in and out about pointed places of the holder: the cell there stays there.
    bar("HMapScroll0")->setValue(-20);
    bar("VMapScroll0")->setValue(-20);
    // The brush is made two wide so that the check after the turns can see Ctrl bring it back to
    // one.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    ASSERT_EQ(w().state.selWidth, 2);
    // Places are given in the holder because it stays put, while the view inside it moves and
    // grows with the zoom.
    struct Turn {
        QPoint at; // in the holder
        int angle, zoom;
    };
    // Each notch is one zoom step, and the turns follow on from 1x: +1 gives 2, +2 gives 4, -1
    // gives 3, +5 gives 8, and -10 stops at 1 instead of going below.
    for (const Turn &t : {Turn{{100, 60}, 120, 2}, Turn{{239, 159}, 240, 4}, Turn{{3, 150}, -120, 3},
                          Turn{{131, 7}, 600, 8}, Turn{{131, 7}, -1200, 1}}) {
        SCOPED_TRACE(testing::Message() << t.at.x() << "," << t.at.y() << " to " << t.zoom << "x");
        // Taken before the turn, since afterwards both the view's position and the zoom are
        // different.
        const QPoint before(ScreenToCell(t.at.x() - mapView()->x(), w().mapZoom()),
                            ScreenToCell(t.at.y() - mapView()->y(), w().mapZoom()));
        // The wheel event wants a position in the view, so the holder's point is converted with
        // the view where it stands now.
        wheel(mapView(), mapView()->mapFrom(holder, t.at), t.angle, Qt::ControlModifier);
        EXPECT_EQ(w().mapZoom(), t.zoom);
        // Called for its checks alone: both maps and all four bars must still agree.
        topLeftCell();
        EXPECT_EQ(QPoint(ScreenToCell(t.at.x() - mapView()->x(), t.zoom), ScreenToCell(t.at.y() - mapView()->y(), t.zoom)),
                  before);
    }
    EXPECT_EQ(w().state.selWidth, 1) << "Ctrl over the map makes the brush one tile";
    EXPECT_EQ(w().tileSetZoom(), 1);

    // Over the tile set, the wheel zooms that view alone.
    wheel(view("picTileSet"), QPoint(10, 10), 240, Qt::ControlModifier);
    // Two notches from 1x give 3x, and the 64 pixel tile set is then 192 wide.
    EXPECT_EQ(w().tileSetZoom(), 3);
    EXPECT_EQ(view("picTileSet")->size(), QSize(192, 192));
    EXPECT_EQ(w().mapZoom(), 1);
}

TEST_F(Zoom, PaintingAndPickingAt3xLandOnTheCellsUnderThePointer)
{
    loadTileSet(8, 8);
    entry("mnuZoomIn")->trigger();
    entry("mnuZoomIn")->trigger();
    ASSERT_EQ(w().mapZoom(), 3);
    struct Case {
        int c, r;    // the cell pressed
        QPoint in;   // where in its 24 x 24 screen pixels
        int tile;
        QPoint scroll; // the top-left cell shown
    };
    // The places inside the cells include the first and last of their 24 pixels, where rounding to
    // the wrong cell would show. The holder is 10 cells wide at 3x, so columns 22 and 29 need the
    // view scrolled.
    for (const Case &k : {Case{0, 0, {0, 0}, 9, {0, 0}}, Case{5, 3, {23, 23}, 10, {0, 0}},
                          Case{9, 6, {12, 1}, 11, {0, 0}}, Case{29, 19, {23, 0}, 12, {20, 13}},
                          Case{22, 14, {0, 23}, 13, {20, 13}}}) {
        SCOPED_TRACE(testing::Message() << "cell " << k.c << "," << k.r);
        bar("HMapScroll0")->setValue(-k.scroll.x());
        bar("VMapScroll0")->setValue(-k.scroll.y());
        ASSERT_EQ(topLeftCell(), k.scroll);
        // The tile set is eight tiles wide, so tile 10 is column 2 of row 1.
        pressTile(k.tile % 8, k.tile / 8);
        // Counted from the view's own corner, so the scroll does not enter: cell (5, 3) with {23,
        // 23} is always (143, 95).
        const QPoint at = QPoint(24 * k.c, 24 * k.r) + k.in;
        Move(mapView(), at);
        // A marker stands one screen pixel outside its cell on each side, which makes 24 + 2 = 26.
        EXPECT_EQ(marker("shpTileMapHover")->geometry(), QRect(24 * k.c - 1, 24 * k.r - 1, 26, 26));
        Click(mapView(), at);
        EXPECT_EQ(tileAt(k.c, k.r), k.tile);
        // Column and row are padded to two digits, so cell (5, 3) reads (05,03).
        EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->title(),
                  QStringLiteral("TileMap (%1,%2)").arg(k.c, 2, 10, QLatin1Char('0')).arg(k.r, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(marker("shpTileMap")->geometry(), QRect(24 * k.c - 1, 24 * k.r - 1, 26, 26));
    }
    // Exactly the cells pressed were painted, and the picture shows them at 1x.
    int painted = 0;
    // The 30 x 20 map starts as tile 0 throughout and the five tiles pressed are 9 to 13, so
    // counting non-zero cells finds a stray painted one.
    for (int n = 0; n < 600; ++n)
        painted += tileAt(n % 30, n / 30) != 0;
    EXPECT_EQ(painted, 5);
    EXPECT_TRUE(viewShowsBuffer());

    // A right press picks the cell under it.
    Click(mapView(), QPoint(24 * 5 + 20, 24 * 3 + 2), Qt::RightButton);
    // Cell (5, 3) was painted with tile 10, which the label writes in hexadecimal as 00A.
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00A"));
}

TEST_F(Zoom, APressOrDragOffTheViewPaintsNoCell)
{
    loadTileSet(8, 8);
    entry("mnuZoomIn")->trigger();
    // Tile 4 differs from the empty map's tile 0, so a cell painted by mistake can be told apart.
    pressTile(4, 0);
    // One screen pixel left of or above the view is off the map at 2x as at 1x.
    for (const QPoint off : {QPoint(-1, 5), QPoint(5, -1), QPoint(-1, -1), QPoint(-2, 3)}) {
        SCOPED_TRACE(testing::Message() << off.x() << "," << off.y());
        Click(mapView(), off);
        // Integer division in C++ cuts towards zero, so -1 / 16 is 0, and a cell found that way
        // would be painted in the first column or row.
        EXPECT_EQ(tileAt(0, 0), 0);
    }
    // At 2x a cell is 16 pixels, so (40, 40) is in cell (2, 2). The drag then leaves the view past
    // its left and top edges with the button held.
    Press(mapView(), QPoint(40, 40));
    for (const QPoint off : {QPoint(-1, 40), QPoint(40, -1), QPoint(-1, -1)})
        Move(mapView(), off, Qt::LeftButton);
    Release(mapView(), QPoint(-1, -1));
    EXPECT_EQ(tileAt(2, 2), 4);
    // These are the cells the three drag positions would hit if -1 were taken as column or row 0.
    EXPECT_EQ(tileAt(0, 2), 0);
    EXPECT_EQ(tileAt(2, 0), 0);
    EXPECT_EQ(tileAt(0, 0), 0);
}

TEST_F(Zoom, MarkersFollowTheZoomFramingTheSameCells)
{
    loadTileSet(8, 8);
    // A brush two tiles wide tells the markers that follow its width from the one that does not.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    pressTile(1, 1);
    Click(mapView(), QPoint(8 * 3 + 2, 8 * 2 + 2));
    Move(mapView(), QPoint(8 * 6 + 2, 8 * 4 + 2));
    Click(view("picPalMap"), QPoint(8 * 7, 8 * 5), Qt::RightButton);
    // Fixes the 1x geometry before any zoom: 8 * 3 - 1 = 23, 8 * 2 - 1 = 15, two cells and a
    // border give 18, one cell and a border 10.
    ASSERT_EQ(marker("shpTileMap")->geometry(), QRect(23, 15, 18, 10));
    // Zooms up twice and then all the way down, so a marker scaled from its last geometry instead
    // of from its cell would not come back right.
    for (const int z : {2, 5, 1}) {
        SCOPED_TRACE(testing::Message() << z << "x");
        while (w().mapZoom() < z)
            entry("mnuZoomIn")->trigger();
        while (w().mapZoom() > z)
            entry("mnuZoomOut")->trigger();
        const int cell = 8 * z;
        EXPECT_EQ(marker("shpTileMap")->geometry(), QRect(3 * cell - 1, 2 * cell - 1, 2 * cell + 2, cell + 2));
        EXPECT_EQ(marker("shpTileMapHover")->geometry(), QRect(6 * cell - 1, 4 * cell - 1, 2 * cell + 2, cell + 2));
        // The palette map's marker frames a single cell, whatever the width of the brush.
        EXPECT_EQ(marker("shpPalMap")->geometry(), QRect(7 * cell - 1, 5 * cell - 1, cell + 2, cell + 2));
        for (const char *outline : {"shpGBAScreen0", "shpGBAScreen1"})
            EXPECT_EQ(marker(outline)->geometry(), QRect(-1, -1, 30 * cell + 2, 20 * cell + 2)) << outline;
    }
}

TEST_F(Zoom, TheTileSetViewZoomsAloneAndItsSelectionFollows)
{
    loadTileSet(8, 8);
    entry("mnuTileSetZoomIn")->trigger();
    entry("mnuTileSetZoomIn")->trigger();
    ASSERT_EQ(w().tileSetZoom(), 3);
    EXPECT_EQ(w().mapZoom(), 1);
    EXPECT_EQ(view("picTileSet")->size(), QSize(192, 192));
    EXPECT_EQ(view("picTileSet")->image().size(), QSize(64, 64));
    EXPECT_TRUE(bar("HTSScroll")->isVisibleTo(window.get()));
    // 192 pixels in a holder of 104 x 169: three whole tiles of 24 too many, and one step more so
    // the part-hidden last tile can be brought into view.
    EXPECT_EQ(bar("HTSScroll")->farEnd(), -4);
    // 192 - 169 leaves 23 pixels, less than one tile of 24, so this bar has the one extra step and
    // no more.
    EXPECT_EQ(bar("VTSScroll")->farEnd(), -1);

    // Pixel (71, 29) is the last column of tile column 2 in row 1, which is tile 8 + 2 = 10 or
    // 00A. Its marker starts one pixel outside, at 48 - 1 and 24 - 1.
    Click(view("picTileSet"), QPoint(24 * 2 + 23, 24 * 1 + 5));
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00A"));
    EXPECT_EQ(marker("shpTileSet")->pos(), QPoint(47, 23));
    // A wider block is taken again from the tile the marker frames.
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    EXPECT_EQ(Control<QLabel>(w(), "lblTileNr")->text(), QStringLiteral("No. 00A"));
    // The selection markers grow and shrink with this phase, so it is read out and added to the
    // sizes expected; the hover markers are checked without it.
    const int pulse = w().state.tileSetPulsePhase;
    EXPECT_EQ(marker("shpTileSet")->size(), QSize(50, 26) + QSize(pulse, pulse));
    Click(mapView(), QPoint(8 * 4 + 1, 8 * 2 + 1));
    // The block taken at 3x paints its two neighbouring tiles side by side at the map's own 1x.
    EXPECT_EQ(tileAt(4, 2), 10);
    EXPECT_EQ(tileAt(5, 2), 11);
    // The map's marker frames the block at the map's zoom, not the tile set's.
    EXPECT_EQ(marker("shpTileMap")->geometry().topLeft(), QPoint(31, 15));
    EXPECT_EQ(marker("shpTileMap")->size(), QSize(18, 10) + QSize(pulse, pulse));
    EXPECT_EQ(marker("shpTileSetHover")->size(), QSize(50, 26));
    EXPECT_EQ(marker("shpTileMapHover")->size(), QSize(18, 10));

    entry("mnuTileSetZoomActual")->trigger();
    // The marker still frames tile (2, 1), now at 2 * 8 - 1 and 8 - 1. The 64 pixel tile set fits
    // its holder of 104 again, so the bar goes.
    EXPECT_EQ(marker("shpTileSet")->pos(), QPoint(15, 7));
    EXPECT_FALSE(bar("HTSScroll")->isVisibleTo(window.get()));
    EXPECT_FALSE(enabled("mnuTileSetZoomActual"));
}

TEST_F(Zoom, GridAndScreenblockLinesAreDrawnOverTheViewsNotIntoThem)
{
    openBigMap();
    entry("mnuZoomIn")->trigger();
    // Kept from before the lines are switched on, both to show that the image does not change and
    // as the ground for the expected blends.
    const QImage picture = mapView()->image();
    entry("mnuTileGrid")->trigger();
    entry("mnuScreenblockLines")->trigger();
    ASSERT_TRUE(entry("mnuTileGrid")->isChecked());
    EXPECT_EQ(mapView()->image(), picture) << "the picture stays as it was";
    EXPECT_EQ(view("picPalMap")->gridLines(), mapView()->gridLines());

    // At 2x, around the first screenblock's right edge (cell 32 begins at screen pixel 512), and
    // along the map's first column and row (away from the selection's marker on cell 0), where
    // the grid runs but no screenblock meets another.
    for (const QRect area : {QRect(500, 250, 40, 30), QRect(0, 100, 20, 20), QRect(100, 0, 20, 20)}) {
        // grab() renders the widget as shown, lines included, while image() gives the bare
        // picture. RGB32 makes the pixel values comparable with those of qRgb.
        const QImage shown = mapView()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // On a screen with a device pixel ratio other than 1 the grab would come out larger, and
        // the positions below would not match.
        ASSERT_EQ(shown.size(), area.size());
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const int sx = area.x() + x, sy = area.y() + y;
                // At 2x each picture pixel covers two screen pixels both ways.
                QRgb expected = picture.pixel(sx / 2, sy / 2);
                const bool grid = sx % 16 == 0 || sy % 16 == 0;
                // A screenblock is 32 cells of 16 screen pixels, so its lines fall on multiples of
                // 512. Position 0 is left out, since no other block adjoins it there.
                const bool block = (sx % 512 == 0 && sx != 0) || (sy % 512 == 0 && sy != 0);
                // Where both lines meet, the grid is blended first and red over it. White then
                // gives 127 and after that (191, 63, 63); the other order would give (127, 63,
                // 63).
                if (grid)
                    expected = Halfway(expected, qRgb(0, 0, 0));
                if (block)
                    expected = Halfway(expected, qRgb(255, 0, 0));
                ASSERT_EQ(shown.pixel(x, y), expected) << "screen " << sx << "," << sy;
            }
    }

    // The outline goes and comes with its mark.
    entry("mnuScreenOutline")->trigger();
    EXPECT_TRUE(marker("shpGBAScreen0")->isHidden());
    EXPECT_TRUE(marker("shpGBAScreen1")->isHidden());
    entry("mnuScreenOutline")->trigger();
    EXPECT_FALSE(marker("shpGBAScreen0")->isHidden());
    entry("mnuTileGrid")->trigger();
    entry("mnuScreenblockLines")->trigger();
    EXPECT_TRUE(mapView()->gridLines().isEmpty());
}

TEST_F(Zoom, TheMarksAreKeptAcrossRunsAndTheZoomIsNot)
{
    entry("mnuTileGrid")->trigger();
    // The outline is ticked on a first start, so this switches it off, and the new window must not
    // fall back to the default.
    entry("mnuScreenOutline")->trigger();
    entry("mnuZoomIn")->trigger();
    entry("mnuTileSetZoomIn")->trigger();
    freshWindow();
    EXPECT_TRUE(entry("mnuTileGrid")->isChecked());
    EXPECT_FALSE(entry("mnuScreenblockLines")->isChecked());
    EXPECT_FALSE(entry("mnuScreenOutline")->isChecked());
    EXPECT_TRUE(marker("shpGBAScreen0")->isHidden());
    // One kind of line is on, the tile grid, so the view holds a single entry.
    EXPECT_EQ(mapView()->gridLines().size(), 1);
    EXPECT_EQ(w().mapZoom(), 1);
    EXPECT_EQ(w().tileSetZoom(), 1);

    // The second round reverses both marks, to show that switching one off replaces the earlier
    // stored tick.
    entry("mnuTileGrid")->trigger();
    entry("mnuScreenblockLines")->trigger();
    freshWindow();
    EXPECT_FALSE(entry("mnuTileGrid")->isChecked());
    EXPECT_TRUE(entry("mnuScreenblockLines")->isChecked());
}

} // namespace
