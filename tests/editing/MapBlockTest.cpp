// Lifting blocks out of maps, and blocks of one mode's entries made ready for another mode's map
// under a tile set that may lack their tiles.
#include "editing/MapBlock.h"

#include "EditingMaps.h"
#include "editing/EditingMessages.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace editingtests;

namespace {

TEST(MapBlock, CopiesTheCellsInsideTheMapRowByRow)
{
    // A 4 x 3 map of entries 1 .. 12.
    const Entries numbered = Numbered(12);
    // A cell's index is row * 4 + column, so the 2 x 2 cells from (1, 1) are entries 5, 6, 9 and
    // 10.
    struct Row {
        const char *what;
        QRect cells;
        // The size after cutting: from (-2, -1), 3 x 2 cells keep only the map's first cell.
        int width, height;
        Entries entries;
    } rows[] = {
        {"inside", QRect(1, 1, 2, 2), 2, 2, {numbered[5], numbered[6], numbered[9], numbered[10]}},
        {"one cell", QRect(3, 2, 1, 1), 1, 1, {numbered[11]}},
        {"cut at the left and top", QRect(-2, -1, 3, 2), 1, 1, {numbered[0]}},
        {"cut at the right and bottom", QRect(3, 1, 4, 4), 1, 2, {numbered[7], numbered[11]}},
        {"wholly outside", QRect(4, 0, 2, 2), 0, 0, {}},
        {"empty", QRect(1, 1, 0, 0), 0, 0, {}},
    };
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text}) {
        const ByteBuffer map = MapOf(numbered, mode);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            const MapBlock block = CopyMapBlock(map, {4, 3}, mode, row.cells);
            EXPECT_EQ(block.width, row.width);
            EXPECT_EQ(block.height, row.height);
            // The entry size is set even when nothing was copied, so an empty block still tells
            // which kind of entries it is of.
            EXPECT_EQ(block.bytesPerEntry, BytesPerEntry(mode));
            EXPECT_EQ(block.bytes, MapOf(row.entries, mode));
            // A block is valid exactly when some cell was left after cutting.
            EXPECT_EQ(block.isValid(), row.width > 0);
        }
    }
    // A buffer that does not hold the size gives nothing, rather than reading past it.
    EXPECT_FALSE(CopyMapBlock(ByteBuffer(23), {4, 3}, ColourMode::Bpp4, QRect(0, 0, 4, 3)).isValid());
}

TEST(MapBlock, FindsTheFirstTileTheTileSetLacksByItsTileNumberAlone)
{
    struct Row {
        const char *what;
        ColourMode mode;
        Entries entries; // 3 x 1
        qint64 tileCount;
        // The tile number that is lacking, or -1 when the tile set has them all. Tiles count from
        // 0, so a set of 10 ends at tile 9 and tile 10 is refused.
        int refused;
    } rows[] = {
        {"all below the count", ColourMode::Bpp4, {0, 5, 9}, 10, -1},
        {"a tile equal to the count", ColourMode::Bpp4, {0, 10, 3}, 10, 10},
        {"the first in row order, not the highest", ColourMode::Bpp4, {0, 12, 30}, 10, 12},
        {"flips and palette are no part of the tile", ColourMode::Bpp4, {0xFC09, 0x0409, 0}, 10, -1},
        {"16-bit tile numbers above 255", ColourMode::Bpp4, {0x0100, 0, 0}, 256, 256},
        {"8BPP: the byte is the tile", ColourMode::Bpp8, {0xC8, 0xFF, 0}, 256, -1},
        {"8BPP past a small tile set", ColourMode::Bpp8, {0x04, 0xC8, 0}, 200, 200},
        {"no tiles at all", ColourMode::Bpp8Text, {0, 0, 0}, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // The result must be stripped of its upper bits before it is compared: 0xFC09 is tile 9
        // and passes a count of 10, though the whole entry is far larger.
        EXPECT_EQ(FirstTileBeyond(BlockOf(3, 1, row.mode, row.entries), row.tileCount), row.refused);
    }
}

TEST(MapBlock, MakesEntriesOfAnotherModeAsTheirTile)
{
    struct Row {
        const char *what;
        ColourMode from, to;
        // Going to one byte loses the upper bits for good: 0x0405 becomes 0x05, and coming back
        // gives 0x0005 without its flip.
        Entries entries, made;
    } rows[] = {
        {"16-bit into 8BPP: the tile number, flips and palette dropped", ColourMode::Bpp4, ColourMode::Bpp8,
         {0xFCC8, 0x0405, 0x00FF}, {0xC8, 0x05, 0xFF}},
        {"8BPP into 4BPP: the tile, no flips, palette 0", ColourMode::Bpp8, ColourMode::Bpp4,
         {0xC8, 0x05, 0xFF}, {0x00C8, 0x0005, 0x00FF}},
        {"8BPP into 8BPP Text", ColourMode::Bpp8, ColourMode::Bpp8Text, {0x00, 0x80, 0x01}, {0x0000, 0x0080, 0x0001}},
        {"between the 16-bit modes the entries stay whole", ColourMode::Bpp4, ColourMode::Bpp8Text,
         {0xFCC8, 0x3405, 0x0001}, {0xFCC8, 0x3405, 0x0001}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const MapBlock made = BlockInMode(BlockOf(3, 1, row.from, row.entries), row.to);
        // Whole blocks are compared, so the entry size and the length of the bytes must have
        // changed too: three entries take 6 bytes in a 16-bit mode and 3 in 8BPP.
        EXPECT_EQ(made, BlockOf(3, 1, row.to, row.made));
    }
}

TEST(MapBlock, FitsABlockToTheMapOnlyWhenTheTileSetHasEveryTile)
{
    // Tile 0x1C8 would become 0xC8 in a byte: it is refused before it can be.
    const MapBlock wide = BlockOf(2, 1, ColourMode::Bpp4, {0x0005, 0x05C8});
    const BlockFit refused = FitBlockToMap(wide, ColourMode::Bpp8, 256);
    EXPECT_FALSE(refused.fits());
    EXPECT_EQ(refused.refusedTile, 0x1C8);
    // A refusal hands back no block, so a caller that overlooks the refused tile has nothing
    // usable to paste.
    EXPECT_FALSE(refused.block.isValid());

    // 0x1C9 tiles is the smallest set that has tile 0x1C8, so this is the edge between refused and
    // accepted.
    const BlockFit fitted = FitBlockToMap(wide, ColourMode::Bpp4, 0x1C9);
    EXPECT_TRUE(fitted.fits());
    EXPECT_EQ(fitted.block, wide);

    // Accepted and converted in one call: tile 7 is the last of 8, and its byte widens to a
    // two-byte entry.
    EXPECT_EQ(FitBlockToMap(BlockOf(1, 1, ColourMode::Bpp8, {0x07}), ColourMode::Bpp4, 8).block,
              BlockOf(1, 1, ColourMode::Bpp4, {0x0007}));

    EXPECT_EQ(BlockTileRefusalText(300, 256), QStringLiteral("The block uses tile 300, but the TileSet has 256 tiles."));
}

} // namespace
