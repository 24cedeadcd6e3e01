/*
 * Checks the tile drawing functions pixel by pixel against pictures worked out independently.
 * FlipsH and FlipsV hold what the flip numbers mean, and MirrorSource turns a number and a
 * position into the place the pixel should have come from, which is then looked up through
 * TilePixel or in a copy kept from before the call. Pixels outside the drawn area are compared
 * too, so a write past a clip edge shows up. Mirroring in place is also run a second time, because
 * the same number applied twice has to restore the picture.
 */
#include "mapview/TileDrawing.h"

#include "support/TileImages.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// 1 mirrors left to right, 10 top to bottom and 11 both ways. Other numbers, 0 included, mirror
// nothing.
bool FlipsH(int number) { return number == 1 || number == 11; }
bool FlipsV(int number) { return number == 10 || number == 11; }

// Where the pixel at (x, y) of an area of size w x h comes from after mirroring by number.
QPoint MirrorSource(int number, int x, int y, int w, int h)
{
    // With number 1 and a width of 8, x = 0 comes from 7 and x = 5 from 2. Mirroring is its own
    // inverse, so the same formula leads from source to target.
    return {FlipsH(number) ? w - 1 - x : x, FlipsV(number) ? h - 1 - y : y};
}

class CopyTileFlip : public ::testing::TestWithParam<int> {};

TEST_P(CopyTileFlip, MovesEveryPixelToItsMirroredPlace)
{
    const int number = GetParam();
    const QImage sheet = TileSheet(4, 2);
    // The 8 x 8 tile goes into the middle of 24 x 24, which leaves a border of 8 on all four sides
    // to catch stray writes.
    QImage dst = Filled(24, 24);
    // Source (16, 8) is column 2 of row 1 in a sheet four tiles wide, and 4 + 2 = 6.
    ASSERT_TRUE(CopyTile(dst, 8, 8, sheet, 16, 8, number)); // tile 6

    // Numbers other than 1, 10 and 11 copy the tile as it is.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool inCell = x >= 8 && x < 16 && y >= 8 && y < 16;
            const QPoint from = MirrorSource(number, x - 8, y - 8, 8, 8);
            const QRgb expected = inCell ? TilePixel(6, from.x(), from.y()) : kBackground;
            ASSERT_EQ(dst.pixel(x, y), expected) << "flip " << number << " at " << x << "," << y;
        }
}

// 5 and -1 stand for numbers without a mirroring: they must still copy the tile, not refuse it.
INSTANTIATE_TEST_SUITE_P(Numbers, CopyTileFlip, ::testing::Values(0, 1, 10, 11, 5, -1));

TEST(CopyTile, RefusesASourceBlockNotWhollyInsideTheSource)
{
    const QImage sheet = TileSheet(2, 2); // 16 x 16
    // A block starting at 9 would end at 17 in a sheet of 16, so 9 is the first start refused and
    // 8, tried further down, the last accepted.
    struct Row {
        int sx, sy;
    } rows[] = {{-1, 0}, {0, -1}, {9, 0}, {0, 9}, {16, 16}, {-100, 3}};
    for (const Row &r : rows) {
        QImage dst = Filled(16, 16);
        EXPECT_FALSE(CopyTile(dst, 0, 0, sheet, r.sx, r.sy, 0)) << r.sx << "," << r.sy;
        // A refusal leaves the target untouched; the part of the block that does lie inside the
        // source is not copied either.
        EXPECT_EQ(dst, Filled(16, 16)) << r.sx << "," << r.sy;
    }
    QImage dst = Filled(16, 16);
    // A null image holds no block at all, so even the start (0, 0) is refused.
    EXPECT_FALSE(CopyTile(dst, 0, 0, QImage(), 0, 0, 0));
    EXPECT_EQ(dst, Filled(16, 16));
    // The last whole block is accepted.
    EXPECT_TRUE(CopyTile(dst, 0, 0, sheet, 8, 8, 0));
    EXPECT_EQ(dst.pixel(7, 7), TilePixel(3, 7, 7));
}

TEST(CopyTile, ClipsTheDestination)
{
    const QImage sheet = TileSheet(2, 1);
    struct Row {
        // The last two rows put the cell wholly outside the 12 x 10 picture. That still returns
        // true, since clipping a target down to nothing is not a failure, unlike a bad source.
        int dx, dy, number;
    } rows[] = {{-3, 5, 0}, {6, -2, 11}, {-5, -5, 1}, {7, 7, 10}, {12, 0, 0}, {0, -30, 0}};
    for (const Row &r : rows) {
        QImage dst = Filled(12, 10);
        EXPECT_TRUE(CopyTile(dst, r.dx, r.dy, sheet, 8, 0, r.number)); // tile 1
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                // Positions count from the cell's own corner, even when that corner is cut off, so
                // clipping must not shift the mirroring. At dx = -5 with number 1, the pixel at x
                // = 0 is column 5 of the cell and comes from column 7 - 5 = 2.
                const int bx = x - r.dx, by = y - r.dy;
                const bool inCell = bx >= 0 && bx < 8 && by >= 0 && by < 8;
                const QPoint from = MirrorSource(r.number, bx, by, 8, 8);
                const QRgb expected = inCell ? TilePixel(1, from.x(), from.y()) : kBackground;
                ASSERT_EQ(dst.pixel(x, y), expected) << r.dx << "," << r.dy << " at " << x << "," << y;
            }
    }
}

TEST(CopyTile, CopiesWithinOneImageEvenWhenBlocksOverlap)
{
    QImage image = TileSheet(2, 1);
    const QImage before = image.copy();
    const QImage shared = image; // the render must not write into a picture that shares the data
    // Source columns 0 to 7 and target columns 4 to 11 share 4 to 7. Copying straight across would
    // overwrite some of those before they were read, so the source block has to be kept apart from
    // the writes.
    ASSERT_TRUE(CopyTile(image, 4, 0, image, 0, 0, 11));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb expected = x < 4 || x >= 12 ? before.pixel(x, y)
                                                    : TilePixel(0, 7 - (x - 4), 7 - y);
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(shared, before);
}

TEST(FillCell, FillsTheClippedCellWithAnOpaqueColour)
{
    // {12, 0} starts right at the picture's right edge and {-8, 0} ends just before its left edge,
    // so neither may colour a pixel.
    struct Row {
        int dx, dy;
    } rows[] = {{0, 0}, {-4, 6}, {8, -3}, {12, 0}, {-8, 0}};
    for (const Row &r : rows) {
        QImage image = Filled(12, 10);
        FillCell(image, r.dx, r.dy, 0x00ABCDEF); // an RGB32 picture stores alpha 0xFF
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inCell = x >= r.dx && x < r.dx + 8 && y >= r.dy && y < r.dy + 8;
                ASSERT_EQ(image.pixel(x, y), inCell ? 0xFFABCDEFu : kBackground)
                    << r.dx << "," << r.dy << " at " << x << "," << y;
            }
    }
}

// The area may reach past the picture or miss it altogether.
struct MirrorRow {
    QRect area;
    int number;
};

class MirrorAreaCase : public ::testing::TestWithParam<MirrorRow> {};

TEST_P(MirrorAreaCase, GivesTheMirrorImageOfTheClippedArea)
{
    const MirrorRow row = GetParam();
    const QImage before = TileSheet(3, 2); // 24 x 16, no two pixels alike
    QImage image = before.copy();
    MirrorArea(image, row.area, row.number);

    // Unlike CopyTile, the mirror axis is that of the clipped area. {18, -4, 10, 9} on 24 x 16
    // shrinks to columns 18 to 23 and rows 0 to 4, so under number 11 the pixel (18, 0) comes from
    // (23, 4).
    const QRect clipped = row.area & before.rect();
    const bool mirrors = FlipsH(row.number) || FlipsV(row.number);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QPoint from(x, y);
            if (mirrors && clipped.contains(x, y))
                from = clipped.topLeft() + MirrorSource(row.number, x - clipped.left(),
                                                        y - clipped.top(), clipped.width(),
                                                        clipped.height());
            ASSERT_EQ(image.pixel(x, y), before.pixel(from)) << x << "," << y;
        }
    // Once more by the same number gives back the picture.
    MirrorArea(image, row.area, row.number);
    EXPECT_EQ(image, before);
}

// The 5 x 3 areas have odd sides, so a middle column or row stays in place. The 0 and 7 rows must
// change nothing, nor may the last one, whose area lies wholly to the right of the picture.
INSTANTIATE_TEST_SUITE_P(
    Table, MirrorAreaCase,
    ::testing::Values(MirrorRow{{0, 0, 8, 8}, 1}, MirrorRow{{0, 0, 8, 8}, 10},
                      MirrorRow{{0, 0, 8, 8}, 11}, MirrorRow{{1, 2, 5, 3}, 1},
                      MirrorRow{{1, 2, 5, 3}, 10}, MirrorRow{{1, 2, 5, 3}, 11},
                      MirrorRow{{3, 1, 6, 7}, 11}, MirrorRow{{0, 0, 24, 16}, 11},
                      MirrorRow{{18, -4, 10, 9}, 11}, MirrorRow{{-2, 5, 7, 20}, 10},
                      MirrorRow{{0, 0, 24, 16}, 0}, MirrorRow{{0, 0, 24, 16}, 7},
                      MirrorRow{{30, 0, 4, 4}, 11}));

// The picture of a 2 x 1 block in a view of 3 x 2 tiles.
class FlipPictureBlock : public ::testing::TestWithParam<int> {};

TEST_P(FlipPictureBlock, WholeBlockAgainstTilesOnly)
{
    const int number = GetParam();
    const QImage before = TileSheet(3, 2);
    // Tile of the view at (tx, ty): 0..2 in the first row, 3..5 in the second.
    auto tileAt = [](int x, int y) { return (y / 8) * 3 + x / 8; };

    QImage whole = before.copy();
    // The arguments after the number are block mode, tiles only, and the block's width and height
    // in tiles.
    FlipPicture(whole, number, true, false, 2, 1);
    QImage tilesOnly = before.copy();
    // With tiles only set, the 2 x 1 block size plays no part: all six tiles of the view are
    // mirrored.
    FlipPicture(tilesOnly, number, true, true, 2, 1);

    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const int tile = tileAt(x, y);
            const QPoint inTile = MirrorSource(number, x % 8, y % 8, 8, 8);
            // Whole: the 16 x 8 block at the top-left is one picture, so a horizontal mirror
            // also swaps its two tiles; the tiles outside the block stay as they were.
            QRgb expectedWhole = before.pixel(x, y);
            if (tile <= 1) {
                // Under number 1, pixel (0, 0) must come from x = 15, which is column 7 of tile 1.
                // The block is one tile high, so a vertical mirror moves no pixel into another
                // tile.
                const int swapped = FlipsH(number) ? 1 - tile : tile;
                expectedWhole = TilePixel(swapped, inTile.x(), inTile.y());
            }
            ASSERT_EQ(whole.pixel(x, y), expectedWhole) << number << " at " << x << "," << y;
            // Tiles only: every tile of the view is mirrored where it stands.
            ASSERT_EQ(tilesOnly.pixel(x, y), TilePixel(tile, inTile.x(), inTile.y()))
                << number << " at " << x << "," << y;
        }

    FlipPicture(whole, number, true, false, 2, 1);
    FlipPicture(tilesOnly, number, true, true, 2, 1);
    EXPECT_EQ(whole, before);
    EXPECT_EQ(tilesOnly, before);
}

INSTANTIATE_TEST_SUITE_P(Numbers, FlipPictureBlock, ::testing::Values(1, 10, 11));

TEST(FlipPicture, SingleTileMirrorsOnlyTheTopLeftTile)
{
    const QImage before = TileSheet(2, 2);
    for (int number : {1, 10, 11}) {
        QImage view = before.copy();
        // With block mode off, the tiles only setting must not spread the mirroring to the other
        // three tiles.
        FlipPicture(view, number, false, true, 2, 2); // the block settings do not matter here
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QPoint from = MirrorSource(number, x, y, 8, 8);
                const QRgb expected =
                    x < 8 && y < 8 ? TilePixel(0, from.x(), from.y()) : before.pixel(x, y);
                ASSERT_EQ(view.pixel(x, y), expected) << number << " at " << x << "," << y;
            }
        FlipPicture(view, number, false, true, 2, 2);
        EXPECT_EQ(view, before) << number;
    }
}

// The picture must survive in all twelve combinations of number, block mode and tiles only.
TEST(FlipPicture, NumberZeroAndOtherNumbersLeaveThePicture)
{
    const QImage before = TileSheet(2, 2);
    for (int number : {0, 5, 100})
        for (bool multi : {false, true})
            for (bool tilesOnly : {false, true}) {
                QImage view = before.copy();
                FlipPicture(view, number, multi, tilesOnly, 2, 2);
                EXPECT_EQ(view, before) << number << multi << tilesOnly;
            }
}

TEST(StretchTile6x, DrawsEveryPixelAsASixBySixSquare)
{
    const QImage sheet = TileSheet(2, 2);
    // Two columns and four rows more than the 48 x 48 square, so drawing past it would be seen.
    QImage preview = Filled(50, 52);
    StretchTile6x(preview, sheet);
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb expected = x < 48 && y < 48 ? TilePixel(0, x / 6, y / 6) : kBackground;
            ASSERT_EQ(preview.pixel(x, y), expected) << x << "," << y;
        }

    // A preview smaller than 48 x 48 is clipped.
    QImage small = Filled(20, 9);
    // 20 x 9 cuts through squares: columns 18 and 19 show the first third of source column 3, and
    // rows 6 to 8 the upper half of source row 1.
    StretchTile6x(small, sheet);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            ASSERT_EQ(small.pixel(x, y), TilePixel(0, x / 6, y / 6)) << x << "," << y;
}

} // namespace
