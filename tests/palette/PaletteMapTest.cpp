// The palette map in the window: what it shows and when it is drawn again, the tab strip, the
// opacity bar, painting and taking palettes with the mouse, its markers and caption, and the
// window taking no input while the map is drawn, without being shut for it.
#include "palette/PaletteWindow.h"
#include "support/window/Controls.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

constexpr QRgb kStale = 0xFF123456;

class PaletteMap : public PaletteWindowTest {
protected:
    PictureBox *paletteMapView() { return Control<PictureBox>(*window, "picPalMap"); }
    QPoint cell(int c, int r) { return QPoint(8 * c + 3, 8 * r + 5); }
    void setEntry(int n, int low, int high)
    {
        w().state.mapData[2 * n] = std::uint8_t(low);
        w().state.mapData[2 * n + 1] = std::uint8_t(high);
    }
    // Paints over the palette map, so what is drawn next can be told from what was there.
    void staleOut() { paletteMapView()->image().fill(kStale); }
    bool cellIsStale(int c, int r)
    {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (paletteMapView()->image().pixel(8 * c + x, 8 * r + y) != kStale)
                    return false;
        return true;
    }
};

TEST_F(PaletteMap, ShowsEveryCellsPaletteOverItsTileAfterEachRender)
{
    loadTileSet(32, 32);
    EXPECT_TRUE(wholeMapBlends(kOpacityStart)); // the cleared map: tile 0 in palette 0

    for (int n = 0; n < 30 * 20; ++n)
        setEntry(n, mixedEntry(n) & 0xFF, mixedEntry(n) >> 8);
    staleOut();
    w().RenderTileMap(ColourMode::Bpp4);
    EXPECT_TRUE(wholeMapBlends(kOpacityStart));
    EXPECT_TRUE(cellBlends(1, 0, 8, kOpacityStart)); // entry 1 has palette 8
}

TEST_F(PaletteMap, TabsBringOneMapToTheFront)
{
    drawMixedMap();
    struct Step {
        const char *what;
        int tab; // clicked, or set from code when negative
        bool paletteMap;
    };
    for (const Step &s : {Step{"palette map", 2, true}, Step{"palette map again", 2, true},
                          Step{"tile map", 1, false}, Step{"tile map again", 1, false},
                          Step{"palette map from code", -2, true}, Step{"tile map from code", -1, false}}) {
        SCOPED_TRACE(s.what);
        staleOut();
        if (s.tab > 0)
            clickTab(s.tab);
        else
            Control<TabStrip>(w(), "tabsMaps")->setSelectedTab(-s.tab);
        EXPECT_EQ(Control<TabStrip>(w(), "tabsMaps")->selectedTab(), std::abs(s.tab));
        EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->isVisible(), s.paletteMap);
        EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->isEnabled(), s.paletteMap);
        EXPECT_EQ(Control<QScrollBar>(w(), "HScrollOpacity")->isVisible(), s.paletteMap);
        EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->isVisible(), !s.paletteMap);
        EXPECT_EQ(Control<Panel>(w(), "frmTileMap")->isEnabled(), !s.paletteMap);
        EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->isEnabled(), !s.paletteMap);
        EXPECT_EQ(Control<Panel>(w(), "frmBlockSettings")->isEnabled(), !s.paletteMap);
        // Only the palette map tab draws, also when it was selected already.
        EXPECT_EQ(wholeMapBlends(kOpacityStart), s.paletteMap);
        EXPECT_EQ(cellIsStale(0, 0), !s.paletteMap);
        EXPECT_TRUE(w().isEnabled());
    }
}

// What changes the map or its view draws the palette map at once only while its tab is in front.
// Behind the map view it is drawn when its pixels are asked for, and then shows exactly what its
// tab would.
TEST_F(PaletteMap, BehindTheMapViewItIsDrawnOnlyWhenAskedFor)
{
    const auto okBoxes = [](const MsgRequest &) { return MsgAnswer::Ok; };
    struct Case {
        const char *what;
        std::function<void()> change;
        bool canRunInFront; // the map view's own presses need its tab
        bool keepsPixels;   // a new size leaves the picture's pixels to the next draw
    };
    const Case cases[] = {
        {"render", [&] { w().RenderTileMap(ColourMode::Bpp4); }, true, true},
        {"clear", [&] { w().ClearTileMap(ColourMode::Bpp4); }, true, true},
        {"opacity",
         [&] {
             QScrollBar *bar = Control<QScrollBar>(w(), "HScrollOpacity");
             bar->setValue(bar->value() == 145 ? 155 : 145);
         },
         true, true},
        {"all palettes",
         [&] {
             ScopedMsgResponder ok(okBoxes);
             w().changeAllPalettes(7);
         },
         true, true},
        {"tile set reload", [&] { EXPECT_TRUE(w().reloadTileSet(true)); }, true, true},
        {"tile set load", [&] { loadTileSet(32, 32); }, true, true},
        {"new size", [&] { ClickButton(Control<QPushButton>(w(), "cmdWMore")); }, true, false},
        {"paint", [&] { Click(Control<PictureBox>(w(), "picTileMap"), cell(4, 3)); }, false, true},
        {"undo",
         [&] {
             Click(Control<PictureBox>(w(), "picTileMap"), cell(4, 3));
             w().paletteMapImage();
             staleOut();
             Control<QAction>(w(), "mnuUndo")->trigger();
         },
         false, true},
    };
    for (const bool inFront : {false, true})
        for (const Case &c : cases) {
            if (inFront && !c.canRunInFront)
                continue;
            SCOPED_TRACE(std::string(c.what) + (inFront ? ", palette map in front" : ", map view in front"));
            drawMixedMap();
            Click(Control<PictureBox>(w(), "picTileSet"), QPoint(8 * 9 + 1, 8 * 2 + 1)); // a brush of tile 73
            clickTab(inFront ? 2 : 1);
            w().paletteMapImage();
            staleOut();
            c.change();
            if (c.keepsPixels) {
                EXPECT_EQ(cellIsStale(0, 0), !inFront);
            }
            EXPECT_TRUE(wholeMapBlends(Control<QScrollBar>(w(), "HScrollOpacity")->value()));
            EXPECT_FALSE(cellIsStale(0, 0)) << "drawn once asked for";
        }
}

TEST_F(PaletteMap, OpacityStepsByTenBetween75And205AndRedraws)
{
    drawMixedMap();
    clickTab(2);
    QScrollBar *bar = Control<QScrollBar>(w(), "HScrollOpacity");
    EXPECT_EQ(bar->value(), 95);
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        seen.push_back(bar->value());
    }
    EXPECT_EQ(seen, (std::vector<int>{105, 115, 125, 135, 145, 155, 165, 175, 185, 195, 205, 205}));
    EXPECT_TRUE(wholeMapBlends(205));

    seen.clear();
    for (int i = 0; i < 3; ++i) {
        bar->triggerAction(QAbstractSlider::SliderPageStepSub); // a click in the track
        staleOut();
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        seen.push_back(bar->value());
    }
    EXPECT_EQ(seen, (std::vector<int>{185, 165, 145}));
    EXPECT_TRUE(wholeMapBlends(145));
    for (int i = 0; i < 10; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 75);
    EXPECT_TRUE(wholeMapBlends(75));
}

TEST_F(PaletteMap, LeftPressPaintsThePaletteIntoThatEntryAndRedrawsThatCellOnly)
{
    loadTileSet(32, 32);
    const int n = 2 * 30 + 1;
    setEntry(n, 0x07, 0xA3);
    w().RenderTileMap(ColourMode::Bpp4);
    clickTab(2);
    Click(Control<PictureBox>(w(), "picPalette"), QPoint(8 * 5 + 2, 3)); // palette 5
    const ByteBuffer before = w().state.mapData;
    const QImage tileMapBefore = Control<PictureBox>(w(), "picTileMap")->image();
    staleOut();

    Press(paletteMapView(), QPoint(13, 20));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpPalMap")->isVisible());
    EXPECT_FALSE(PulseTimer(w(), "tmrMaps")->isActive());
    Release(paletteMapView(), QPoint(13, 20));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpPalMap")->isVisible());
    EXPECT_TRUE(PulseTimer(w(), "tmrMaps")->isActive());

    EXPECT_EQ(entryBytes(n), QByteArray("\x07\x53", 2));
    ByteBuffer expected = before;
    expected[2 * n + 1] = 0x53;
    EXPECT_EQ(w().state.mapData, expected); // no other byte
    EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->title(), QStringLiteral("PaletteMap (01,02)"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->geometry(), QRect(7, 15, 10, 10));
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image(), tileMapBefore);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c)
            if (c == 1 && r == 2)
                EXPECT_TRUE(cellBlends(c, r, 5, kOpacityStart));
            else
                ASSERT_TRUE(cellIsStale(c, r)) << c << "," << r;
}

TEST_F(PaletteMap, RightPressTakesTheCellsPaletteAndChangesNoEntry)
{
    loadTileSet(32, 32);
    setEntry(3 * 30 + 4, 0x21, 0xC4);
    w().RenderTileMap(ColourMode::Bpp4);
    clickTab(2);
    const ByteBuffer before = w().state.mapData;
    ASSERT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), 0);

    Click(paletteMapView(), cell(4, 3), Qt::RightButton);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentText(), QStringLiteral("Pal C [13]"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpPal")->x(), 97);
    EXPECT_EQ(Control<QLabel>(w(), "lblSelectedPal")->text(), QStringLiteral("Selected Pal: C [13]"));
    EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->title(), QStringLiteral("PaletteMap (04,03)"));
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->geometry(), QRect(31, 23, 10, 10));
    EXPECT_EQ(w().state.mapData, before);

    // The palette taken is the one painted next.
    Click(paletteMapView(), cell(0, 0));
    EXPECT_EQ(entryBytes(0), QByteArray("\x00\xC0", 2));
}

TEST_F(PaletteMap, CaptionKeepsTheLastTwoDigitsOfAColumnPast99)
{
    loadTileSet(8, 8);
    w().ResizeTileMap(130, 20, ColourMode::Bpp4, false);
    w().state.mapData.assign(2 * 130 * 20, 0);
    clickTab(2);
    Click(paletteMapView(), QPoint(8 * 128 + 4, 8 * 3 + 1));
    EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->title(), QStringLiteral("PaletteMap (28,03)"));
    EXPECT_EQ(w().state.mapData[2 * (3 * 130 + 128) + 1], 0x00); // palette 0 painted
    Click(Control<PictureBox>(w(), "picPalette"), QPoint(8 * 9, 3));
    Click(paletteMapView(), QPoint(8 * 129 + 7, 8 * 19 + 7)); // the last pixel of the map
    EXPECT_EQ(w().state.mapData.back(), 0x90);
}

TEST_F(PaletteMap, DragsPaintOrTakeAlongTheWayAndPressesOutsideDoNothing)
{
    drawMixedMap();
    clickTab(2);
    Click(Control<PictureBox>(w(), "picPalette"), QPoint(8 * 6, 3));
    const ByteBuffer before = w().state.mapData;

    Move(paletteMapView(), cell(2, 3));
    EXPECT_TRUE(Control<RectMarker>(w(), "shpPalMapHover")->isVisible());
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMapHover")->geometry(), QRect(15, 23, 10, 10));
    EXPECT_EQ(w().state.mapData, before); // hovering paints nothing

    Press(paletteMapView(), cell(2, 3));
    Move(paletteMapView(), cell(3, 3), Qt::LeftButton);
    Move(paletteMapView(), QPoint(-3, 20), Qt::LeftButton); // beyond the view during the drag
    Move(paletteMapView(), QPoint(300, 20), Qt::LeftButton);
    Release(paletteMapView(), QPoint(300, 20));
    ByteBuffer expected = before;
    for (int c : {2, 3})
        expected[2 * (3 * 30 + c) + 1] = std::uint8_t(0x60 | (before[2 * (3 * 30 + c) + 1] & 0x0F));
    EXPECT_EQ(w().state.mapData, expected);
    EXPECT_EQ(Control<Panel>(w(), "frmPalMap")->title(), QStringLiteral("PaletteMap (03,03)"));

    // A right drag takes the palette of every cell passed over: the last one counts.
    const int lastPalette = w().state.mapData[2 * (5 * 30 + 8) + 1] >> 4;
    Press(paletteMapView(), cell(7, 5), Qt::RightButton);
    Move(paletteMapView(), cell(8, 5), Qt::RightButton);
    Release(paletteMapView(), cell(8, 5), Qt::RightButton);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbPal")->currentIndex(), lastPalette);
    EXPECT_EQ(w().state.mapData, expected);

    // A middle press does nothing but hold the marker until the release.
    Press(paletteMapView(), cell(1, 1), Qt::MiddleButton);
    EXPECT_FALSE(Control<RectMarker>(w(), "shpPalMap")->isVisible());
    Release(paletteMapView(), cell(1, 1), Qt::MiddleButton);
    EXPECT_EQ(w().state.mapData, expected);

    Move(paletteMapView(), cell(1, 1));
    ASSERT_TRUE(Control<RectMarker>(w(), "shpPalMapHover")->isVisible());
    Move(Control<Panel>(w(), "frmPalMap"), QPoint(2, 2));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpPalMapHover")->isVisible());
    Move(paletteMapView(), cell(1, 1));
    Move(Control<PictureBox>(w(), "picMapHold1"), QPoint(1, 1));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpPalMapHover")->isVisible());
}

TEST_F(PaletteMap, WindowTakesNoInputWhileDrawingAndKeepsItsFocus)
{
    // Counts what the window and the control with the focus are told while the map is drawn.
    struct Watch : QObject {
        std::vector<bool> windowEnabled;
        int focusOuts = 0;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::EnabledChange && object->isWidgetType()
                && static_cast<QWidget *>(object)->isWindow())
                windowEnabled.push_back(static_cast<QWidget *>(object)->isEnabled());
            if (event->type() == QEvent::FocusOut)
                ++focusOuts;
            return false;
        }
    } watch;

    drawMixedMap();
    clickTab(2);
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The size list keeps the keyboard while the opacity bar is clicked.
    QWidget *focused = Control<QComboBox>(w(), "cmbTMSize");
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());
    w().installEventFilter(&watch);
    focused->installEventFilter(&watch);
    // A key the user pressed meanwhile waits for the draw to end: the draw lets no event through.
    const int sizeItem = Control<QComboBox>(w(), "cmbTMSize")->currentIndex();
    QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));

    Control<QScrollBar>(w(), "HScrollOpacity")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Control<QScrollBar>(w(), "HScrollOpacity")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(wholeMapBlends(115));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentIndex(), sizeItem);
    // Neither the window nor the control with the focus hears of the draw.
    EXPECT_EQ(watch.windowEnabled, std::vector<bool>{});
    EXPECT_EQ(watch.focusOuts, 0);
    EXPECT_TRUE(focused->hasFocus());

    QCoreApplication::sendPostedEvents(focused, QEvent::KeyPress);
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentIndex(), sizeItem + 1) << "the key comes after";
}

TEST_F(PaletteMap, In8BppThereIsNoPaletteMap)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(16, 16);
    EXPECT_FALSE(Control<TabStrip>(w(), "tabsMaps")->isVisible());
    for (std::size_t n = 0; n < w().state.mapData.size(); ++n)
        w().state.mapData[n] = std::uint8_t(n * 3);
    const ByteBuffer before = w().state.mapData;
    // Even reached somehow, the palette map has no palette bits to write into 8BPP entries.
    Click(paletteMapView(), cell(1, 0));
    EXPECT_EQ(w().state.mapData, before);
}

} // namespace
