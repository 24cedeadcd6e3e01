// Screenblock order: which sizes and entry widths it concerns, the block permutation of each
// size, and the translations that raw files and keep-ratio sizes make with it.
#include "mapdata/ScreenblockOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row-major map of 16-bit entries whose every entry names its own cell: row x width + column.
ByteBuffer CellNumbers(MapSize size)
{
    ByteBuffer map;
    for (int n = 0; n < size.width * size.height; ++n) {
        map.push_back(std::uint8_t(n & 0xFF));
        map.push_back(std::uint8_t(n >> 8));
    }
    return map;
}

int EntryAt(const ByteBuffer &bytes, int n)
{
    return bytes[2 * std::size_t(n)] | (bytes[2 * std::size_t(n) + 1] << 8);
}

TEST(ScreenblockOrder, ConcernsTheMultiBlockSizesOfSixteenBitEntriesOnly)
{
    struct Case {
        MapSize size;
        bool screenblockSize;
    };
    const Case cases[] = {
        {{64, 32}, true},  {{32, 64}, true},  {{64, 64}, true},  {{32, 32}, false},
        {{128, 16}, false}, {{16, 128}, false}, {{64, 16}, false}, {{128, 32}, false},
        {{8, 256}, false},  {{63, 32}, false}, {{64, 65}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        EXPECT_EQ(IsScreenblockSize(c.size), c.screenblockSize);
        EXPECT_EQ(StoresInScreenblocks(true, c.size, 2), c.screenblockSize);
        EXPECT_FALSE(StoresInScreenblocks(false, c.size, 2));
        EXPECT_FALSE(StoresInScreenblocks(true, c.size, 1));
    }
}

// Each stored block of 1024 entries is the 32 x 32 cells at its origin, row by row.
TEST(ScreenblockOrder, StoresEachBlockRowByRowLeftToRightThenTopToBottom)
{
    struct Case {
        MapSize size;
        std::vector<std::pair<int, int>> blockOrigins; // column, row of each block, in file order
    };
    const Case cases[] = {
        {{64, 32}, {{0, 0}, {32, 0}}},
        {{32, 64}, {{0, 0}, {0, 32}}},
        {{64, 64}, {{0, 0}, {32, 0}, {0, 32}, {32, 32}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
        const ByteBuffer rows = CellNumbers(c.size);
        const ByteBuffer blocks = RowMajorToScreenblocks(rows, c.size);
        ASSERT_EQ(blocks.size(), rows.size());
        for (std::size_t b = 0; b < c.blockOrigins.size(); ++b)
            for (int i = 0; i < 1024; ++i) {
                const int column = c.blockOrigins[b].first + i % 32;
                const int row = c.blockOrigins[b].second + i / 32;
                const int stored = int(b) * 1024 + i;
                ASSERT_EQ(EntryAt(blocks, stored), row * c.size.width + column)
                    << "stored entry " << stored;
                ASSERT_EQ(ScreenblockEntryIndex(column, row, c.size), stored);
            }
        EXPECT_EQ(ScreenblocksToRowMajor(blocks, c.size), rows);
    }
    // Two blocks one above the other are the rows in their own order.
    EXPECT_EQ(RowMajorToScreenblocks(CellNumbers({32, 64}), {32, 64}), CellNumbers({32, 64}));
}

TEST(ScreenblockOrder, LeavesEveryOtherMapAsItIs)
{
    const ByteBuffer wide = CellNumbers({128, 16});
    EXPECT_EQ(RowMajorToScreenblocks(wide, {128, 16}), wide);
    EXPECT_EQ(ScreenblocksToRowMajor(wide, {128, 16}), wide);
    // One-byte entries of a 64 x 64 map, and bytes that are not a 64 x 32 map of 2-byte entries.
    const ByteBuffer affine(64 * 64, 7);
    EXPECT_EQ(RowMajorToScreenblocks(affine, {64, 64}), affine);
    ByteBuffer short64x32 = CellNumbers({64, 32});
    short64x32.pop_back();
    EXPECT_EQ(ScreenblocksToRowMajor(short64x32, {64, 32}), short64x32);
}

// The file of a 64 x 32 background holds the left screen first, then the right one.
TEST(ScreenblockOrder, TwoBlocksOfAFileBecomeTheLeftAndRightHalves)
{
    ByteBuffer file(2048, 0x11);
    file.resize(4096, 0x22);
    const ByteBuffer map = ScreenblocksToRowMajor(file, {64, 32});
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 64; ++column)
            ASSERT_EQ(map[2 * std::size_t(row * 64 + column)], column < 32 ? 0x11 : 0x22)
                << column << "," << row;
}

TEST(ScreenblockOrder, StoredBytesFollowTheChosenOrder)
{
    const MapSize size{64, 64};
    const ByteBuffer rows = CellNumbers(size);
    EXPECT_EQ(StoredMapBytes(rows, size, false), rows);
    EXPECT_EQ(StoredMapBytes(rows, size, true), RowMajorToScreenblocks(rows, size));
    EXPECT_EQ(MapFromStoredBytes(StoredMapBytes(rows, size, true), size, true), rows);
    EXPECT_EQ(MapFromStoredBytes(rows, size, false), rows);
}

// A keep-ratio size re-wraps the entries in the order a file of the map holds them.
TEST(ScreenblockOrder, ReWrappingKeepsTheStoredEntriesInTheirOrder)
{
    const MapSize blocks{64, 32}, column{8, 256};
    const ByteBuffer file = CellNumbers(column); // any 2048 entries, read as stored
    const ByteBuffer shownInBlocks = RewrapStoredEntries(file, column, false, blocks, true);
    EXPECT_EQ(shownInBlocks, ScreenblocksToRowMajor(file, blocks));
    EXPECT_EQ(RewrapStoredEntries(shownInBlocks, blocks, true, column, false), file);
    // Row by row at both sizes the bytes stay as they are.
    EXPECT_EQ(RewrapStoredEntries(file, column, false, blocks, false), file);
    // A map read again in the other order at the same size: stored in rows, shown from blocks.
    const ByteBuffer rows = CellNumbers(blocks);
    EXPECT_EQ(RewrapStoredEntries(rows, blocks, false, blocks, true), ScreenblocksToRowMajor(rows, blocks));
}

} // namespace
