// Scrolling the map views together, the views brought back when a range shrinks, and the pulse
// of the two map markers.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QAction>

using namespace testsupport;

namespace {

// Moves the map through its scroll bars, by value, mouse and keyboard, and checks that both views
// and both bars of each direction stay in step. Scroll values count tiles and run from 0 down to a
// negative far end, so a view's position is simply 8 times the value. The scrolling tests open a
// 64x64 map, which exceeds the visible 30 by 20 cells both ways, and call expectScrolled after
// each step to compare bars and views together. The last test ticks the marker timer and follows
// the two markers through one full pulse.
class Scrolling : public MapFileTest {
protected:
    // Both views, and every bar of a direction, tell the same story.
    void expectScrolled(int h, int v)
    {
        // Checks both bars of each direction, so a bar that was not the one moved is caught if it
        // lags behind.
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("HMapScroll%1").arg(k))->value(), h) << k;
            EXPECT_EQ(Control<ScrollBar>(w(), QStringLiteral("VMapScroll%1").arg(k))->value(), v) << k;
        }
        EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->pos(), QPoint(8 * h, 8 * v));
        EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->pos(), QPoint(8 * h, 8 * v));
    }
};

TEST_F(Scrolling, EitherBarMovesBothViewsAndTheOtherBar)
{
    loadTileSet(8, 8);
    // 4096 entries fill a map of 64 by 64 cells.
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("64x64"));
    // Uses a horizontal bar of one pair and a vertical bar of the other, so that each pair is
    // shown to drive both views. A value of -3 puts them at x = -24.
    Control<ScrollBar>(w(), "HMapScroll0")->setValue(-3);
    expectScrolled(-3, 0);
    Control<ScrollBar>(w(), "VMapScroll1")->setValue(-44);
    expectScrolled(-3, -44);
}

TEST_F(Scrolling, ArrowsTrackAndKeysMoveTowardsTheRightAndBottom)
{
    loadTileSet(8, 8);
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("64x64"));
    ScrollBar *h1 = Control<ScrollBar>(w(), "HMapScroll1");
    ScrollBar *v0 = Control<ScrollBar>(w(), "VMapScroll0");
    // The right arrow: one tile.
    QTest::mouseClick(h1, Qt::LeftButton, {}, QPoint(h1->width() - 4, h1->height() / 2));
    // Moving right lowers the value: -1 puts both views 8 pixels to the left.
    expectScrolled(-1, 0);
    // The track below the thumb: eight tiles.
    QTest::mouseClick(v0, Qt::LeftButton, {}, QPoint(v0->width() / 2, v0->height() - 30));
    expectScrolled(-1, -8);
    QTest::keyClick(v0, Qt::Key_End);
    // The End key goes to the far end, 20 - 64 = -44.
    expectScrolled(-1, -44);
    QTest::keyClick(h1, Qt::Key_Right);
    expectScrolled(-2, -44);
    QTest::keyClick(v0, Qt::Key_Up);
    // Up raises the value by one towards 0, the opposite of Right, which has just lowered the
    // other direction.
    expectScrolled(-2, -43);
    QTest::keyClick(h1, Qt::Key_Home);
    // The Home key returns to 0, the near end, and leaves the vertical value where it was.
    expectScrolled(0, -43);
}

TEST_F(Scrolling, AShrinkingRangeBringsTheViewsBack)
{
    loadTileSet(8, 8);
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("64x64"));
    // Starts at both far ends, where a range that shrinks leaves the old value outside it.
    Control<ScrollBar>(w(), "HMapScroll0")->setValue(-34);
    Control<ScrollBar>(w(), "VMapScroll0")->setValue(-44);
    ClickButton(Control<QPushButton>(w(), "cmdWLess")); // 63 wide: the right edge stays at the holder's
    // The horizontal far end is now 30 - 63 = -33, so the value has to follow it from -34; the
    // height is unchanged and so is -44.
    expectScrolled(-33, -44);
    // At -33 the view starts at x = -264 and is 63 * 8 = 504 pixels wide, so its right edge lies
    // at 240, the width of 30 cells.
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->x() + Control<PictureBox>(w(), "picTileMap")->width(), 240);

    Control<QAction>(w(), "mnuPreset0")->trigger(); // FR/LG World Map, 30 x 20: nothing left to scroll
    expectScrolled(0, 0);
    EXPECT_FALSE(Control<ScrollBar>(w(), "HMapScroll0")->isEnabled());
    EXPECT_FALSE(Control<ScrollBar>(w(), "VMapScroll1")->isEnabled());
}

TEST_F(Scrolling, TheMapMarkersPulseOnEveryTick)
{
    loadTileSet(8, 8);
    const QSize tileMap = Control<RectMarker>(w(), "shpTileMap")->size();
    // A marker around one tile is 8 + 2 = 10 pixels each way; the sizes after each tick are
    // measured against this.
    ASSERT_EQ(tileMap, QSize(10, 10));
    // The first tick enters phase 1: the border grows to 2 and each marker gains one pixel in both
    // directions.
    Tick(PulseTimer(w(), "tmrMaps"));
    EXPECT_EQ(w().state.mapPulsePhase, 1);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->borderWidth(), 2);
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->borderWidth(), 2);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->size(), QSize(11, 11));
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->size(), QSize(11, 11));
    // The second tick must undo the first completely, otherwise the markers would creep in size as
    // the pulse goes on.
    Tick(PulseTimer(w(), "tmrMaps"));
    EXPECT_EQ(w().state.mapPulsePhase, 0);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->borderWidth(), 1);
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->borderWidth(), 1);
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileMap")->size(), QSize(10, 10));
    EXPECT_EQ(Control<RectMarker>(w(), "shpPalMap")->size(), QSize(10, 10));
}

} // namespace
