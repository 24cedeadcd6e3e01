// Blocks on a tile set's tiles: a press past the last tile takes nothing, a block near the end of a
// part-empty last row ends at its last tile or moves up to keep the pressed tile, and a block too
// large for the tiles is cut down.
#include "tileset/TileGrid.h"

#include <gtest/gtest.h>

namespace {

// 20 tiles, 7 a row: rows 0 and 1 full, row 2 holds tiles 14 to 19 in its first six places.
constexpr TileGrid kPartEmpty{7, 3, 20};
constexpr TileGrid kFull{4, 4, 16};

TEST(TileGrid, PressesPutBlocksOnTilesAlone)
{
    const struct {
        const char *name;
        TileGrid grid;
        int width, height, column, row;
        bool taken;
        int toColumn, toRow;
    } cases[] = {
        {"the last tile", kPartEmpty, 1, 1, 5, 2, true, 5, 2},
        {"past the last tile", kPartEmpty, 1, 1, 6, 2, false, 6, 2},
        {"outside", kPartEmpty, 1, 1, 7, 0, false, 7, 0},
        {"above the empty place", kPartEmpty, 1, 1, 6, 1, true, 6, 1},
        {"ends at the last tile", kPartEmpty, 2, 1, 5, 2, true, 4, 2},
        {"fits the last row", kPartEmpty, 3, 3, 0, 0, true, 0, 0},
        {"moves up to keep the pressed tile", kPartEmpty, 2, 2, 6, 1, true, 5, 0},
        {"needs every row: moves left", kPartEmpty, 3, 3, 5, 1, true, 3, 0},
        {"wider than the last row: moves up", kPartEmpty, 7, 2, 3, 2, true, 0, 0},
        {"at the edge of a full grid", kFull, 2, 2, 3, 3, true, 2, 2},
        {"larger than the grid", kFull, 9, 9, 1, 1, true, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int column = c.column, row = c.row;
        EXPECT_EQ(PlaceBlockInGrid(c.grid, c.width, c.height, column, row), c.taken);
        EXPECT_EQ(column, c.toColumn);
        EXPECT_EQ(row, c.toRow);
    }
}

TEST(TileGrid, BlocksTooLargeForTheTilesAreCutDown)
{
    const struct {
        const char *name;
        TileGrid grid;
        int width, height;
        bool fits;
        QSize cut;
    } cases[] = {
        {"every place", kPartEmpty, 7, 3, false, {7, 2}},
        {"as wide as the last row", kPartEmpty, 6, 3, true, {6, 3}},
        {"the full rows", kPartEmpty, 7, 2, true, {7, 2}},
        {"wider than the grid", kPartEmpty, 9, 1, false, {7, 1}},
        {"one part-empty row", TileGrid{16, 1, 5}, 8, 1, false, {5, 1}},
        {"a full grid", kFull, 4, 4, true, {4, 4}},
        {"no tiles", TileGrid{}, 2, 2, false, {1, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlockFitsGrid(c.grid, c.width, c.height), c.fits);
        EXPECT_EQ(FitBlockToGrid(c.grid, c.width, c.height), c.cut);
    }
    // A picture's tiles fill every place; tile data's count is its own.
    TileSet tiles = TileSet::FromPicture(QImage(56, 24, QImage::Format_RGB32));
    EXPECT_EQ(TileGrid::Of(tiles).tileCount, 21);
    tiles.tileCount = 20;
    EXPECT_EQ(TileGrid::Of(tiles).lastRowTiles(), 6);
}

} // namespace
