// Screen pixels of a zoomed map view as picture pixels and cells, negative ones included, the
// scroll bars' far ends, and the markers' frames.
#include "editing/MapZoom.h"

#include "mapview/TileDrawing.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(MapZoom, RoundsScreenPixelsDownAtEveryZoom)
{
    for (int z = kSmallestZoom; z <= kLargestZoom; ++z)
        for (int p = -3; p <= 3; ++p) {
            SCOPED_TRACE(testing::Message() << z << "x, picture pixel " << p);
            // Each picture pixel is z screen pixels, each cell 8z; the first and last of them.
            EXPECT_EQ(ScreenToPicture(z * p, z), p);
            EXPECT_EQ(ScreenToPicture(z * p + z - 1, z), p);
            EXPECT_EQ(ScreenToCell(8 * z * p, z), p);
            EXPECT_EQ(ScreenToCell(8 * z * p + 8 * z - 1, z), p);
        }
    struct Row {
        int screen, zoom, picture, cell;
    } rows[] = {
        {-1, 2, -1, -1}, // a drag just off the view's left edge is off the map
        {-1, 1, -1, -1}, {0, 2, 0, 0}, {1, 2, 0, 0}, {-2, 2, -1, -1}, {-3, 2, -2, -1},
        {23, 3, 7, 0},   {24, 3, 8, 1}, {-64, 8, -8, -1}, {-65, 8, -9, -2}, {4087, 1, 4087, 510},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.screen << " at " << row.zoom << "x");
        EXPECT_EQ(ScreenToPicture(row.screen, row.zoom), row.picture);
        EXPECT_EQ(ScreenToCell(row.screen, row.zoom), row.cell);
    }
    // A zoom outside the range is its nearer end, never a division by 0.
    EXPECT_EQ(ScreenToCell(-1, 0), -1);
    EXPECT_EQ(ScreenToCell(100, 20), 1);
}

TEST(MapZoom, ScrollsFarEnoughToShowTheMapsLastPixel)
{
    // At 1x in the 240 x 160 holders, as the bars have always been set: truncated towards 0,
    // exact there, since every side is a whole number of tiles.
    for (int cells = 1; cells <= 600; ++cells)
        for (const int holder : {240, 160}) {
            const int view = 8 * cells;
            ASSERT_EQ(MapScrollFarEnd(cells, 1, holder), view > holder + 1 ? (holder - view) / 8 : 0)
                << cells << " cells in " << holder;
        }
    struct Row {
        const char *what;
        int cells, zoom, holder, farEnd;
    } rows[] = {
        {"fits", 30, 1, 240, 0},
        {"one tile over", 31, 1, 240, -1},
        {"2x, whole tiles over", 30, 2, 240, -15},
        {"2x, part of a tile over", 30, 2, 250, -15},
        {"3x, a few pixels over", 30, 3, 700, -1},
        {"a holder one pixel short is near enough", 31, 1, 247, 0},
        {"two pixels short", 31, 1, 246, -1},
        {"a grown holder wider than the map", 64, 1, 1600, 0},
        {"8x, the largest map", 511, 8, 1000, -496},
        {"a zoom past 8 is 8", 30, 12, 240, -27},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(MapScrollFarEnd(row.cells, row.zoom, row.holder), row.farEnd);
    }
}

TEST(MapZoom, ZoomingAboutAPointKeepsItsCellUnderIt)
{
    struct Case {
        QPoint at, viewAt;
        int from, to;
        QPoint topLeft;
    };
    const Case cases[] = {
        // Not scrolled: holder pixel (40, 20) is cell (5, 2) at 1x, and at 2x the holder's first
        // 2 columns and 1 row of cells come before it.
        {{40, 20}, {0, 0}, 1, 2, {3, 1}},
        // Scrolled by 10 x 4 cells at 2x: the pixel shows cell (12, 5); back at 1x it is the
        // holder's cell (5, 2).
        {{40, 20}, {-160, -64}, 2, 1, {7, 3}},
        // The same zoom keeps the view where it is.
        {{77, 33}, {-48, -24}, 3, 3, {2, 1}},
        // Cell 0 pointed at 8x lies second in the holder at 4x: the top left would be cell -1,
        // which the scroll range then holds at 0.
        {{63, 63}, {0, 0}, 8, 4, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "x to " << c.to << "x at " << c.at.x() << "," << c.at.y());
        const QPoint topLeft = TopLeftKeepingPointedCell(c.at, c.viewAt, c.from, c.to);
        EXPECT_EQ(topLeft, c.topLeft);
        // The pointed cell before is the cell under the point after.
        EXPECT_EQ(ScreenToCell(c.at.x() - c.viewAt.x(), c.from), topLeft.x() + ScreenToCell(c.at.x(), c.to));
        EXPECT_EQ(ScreenToCell(c.at.y() - c.viewAt.y(), c.from), topLeft.y() + ScreenToCell(c.at.y(), c.to));
    }
}

TEST(MapZoom, FramesCellCAtEightZCMinusOne)
{
    for (const QRect cells : {QRect(0, 0, 1, 1), QRect(3, 2, 4, 5), QRect(29, 19, 1, 1)})
        EXPECT_EQ(ZoomedBlockMarkerRect(cells.x(), cells.y(), cells.width(), cells.height(), 1),
                  BlockMarkerRect(cells.x(), cells.y(), cells.width(), cells.height()));
    EXPECT_EQ(ZoomedBlockMarkerRect(2, 1, 1, 1, 3), QRect(47, 23, 26, 26));
    EXPECT_EQ(ZoomedBlockMarkerRect(0, 0, 2, 3, 8), QRect(-1, -1, 130, 194));
}

TEST(MapZoom, MarkersFrameTheSameCellsAtANewZoomPulseAndAll)
{
    struct Row {
        const char *what;
        QRect marker;
        int from, to;
        QRect rescaled;
    } rows[] = {
        {"one cell, 1x to 2x", QRect(23, 15, 10, 10), 1, 2, QRect(47, 31, 18, 18)},
        {"a 3 x 2 block, 1x to 8x", QRect(-1, -1, 26, 18), 1, 8, QRect(-1, -1, 194, 130)},
        {"grown a pixel by its pulse", QRect(23, 15, 11, 11), 1, 3, QRect(71, 47, 27, 27)},
        {"back from 3x", QRect(71, 47, 27, 27), 3, 1, QRect(23, 15, 11, 11)},
        {"3x to 2x", QRect(71, 47, 26, 26), 3, 2, QRect(47, 31, 18, 18)},
        {"shrunk a pixel, 2x to 5x", QRect(-1, -1, 17, 33), 2, 5, QRect(-1, -1, 41, 81)},
        {"the screen outline", QRect(-1, -1, 242, 162), 1, 4, QRect(-1, -1, 962, 642)},
        {"no change of zoom", QRect(5, 6, 7, 8), 4, 4, QRect(5, 6, 7, 8)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(RescaledMarkerRect(row.marker, row.from, row.to), row.rescaled);
    }
    // A marker left where no cell begins (the hover markers' first place) comes back to it.
    const QRect start(64, 64, 10, 10);
    for (int z = kSmallestZoom; z <= kLargestZoom; ++z)
        EXPECT_EQ(RescaledMarkerRect(RescaledMarkerRect(start, 1, z), z, 1), start) << z;
}

} // namespace
