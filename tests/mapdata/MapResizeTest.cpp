// The one-pass resize against the step-by-step one it replaces: a column at a time with an insert
// or delete on every row, then a row at a time, each through the byte gap helpers.
#include "mapdata/MapResize.h"
#include "mapdata/YetAnotherModule.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace {

using YetAnotherModule::DeleteBytes;
using YetAnotherModule::InsertBytes;

// Columns first, one per step, then rows, one per step; W and H are the size before each step.
ByteBuffer StepByStepResize(ByteBuffer map, MapSize from, MapSize to, int b)
{
    int w = from.width, h = from.height;
    for (; w < to.width; ++w)
        for (int j = 1; j <= h; ++j)
            InsertBytes(map, j * w * b + (j - 1) * b, b);
    for (; w > to.width; --w)
        for (int j = 1; j <= h; ++j)
            DeleteBytes(map, j * (w - 1) * b, b);
    for (; h < to.height; ++h)
        InsertBytes(map, std::int32_t(map.size()), w * b);
    for (; h > to.height; --h)
        DeleteBytes(map, (h - 1) * w * b, w * b);
    return map;
}

ByteBuffer RandomBytes(std::mt19937 &random, std::size_t length)
{
    std::uniform_int_distribution<int> byte(1, 255); // never 0, so a lost entry cannot hide
    ByteBuffer bytes(length);
    for (auto &value : bytes)
        value = std::uint8_t(byte(random));
    return bytes;
}

ByteBuffer Sequence(std::size_t length)
{
    ByteBuffer bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = std::uint8_t(i + 1);
    return bytes;
}

TEST(MapResize, MatchesTheStepByStepResizeOnRandomSizes)
{
    std::mt19937 random(20240611);
    // Old widths start at 3: widening from one or two entries is the one case where the end rule
    // of the gap helpers appends mid-map (see the next test).
    std::uniform_int_distribution<int> oldWidth(3, 70), size(1, 70);
    for (int b : {1, 2}) {
        for (int round = 0; round < 300; ++round) {
            const MapSize from{oldWidth(random), size(random)};
            const MapSize to{size(random), size(random)};
            const ByteBuffer map =
                RandomBytes(random, std::size_t(from.width) * from.height * b);
            ASSERT_EQ(ResizeMapData(map, from, to, b), StepByStepResize(map, from, to, b))
                << b << " bytes per entry, " << from.width << "x" << from.height << " to "
                << to.width << "x" << to.height;
        }
    }
}

TEST(MapResize, WideningANarrowMapKeepsEveryEntryInItsCell)
{
    // A Sphere layer can be one tile wide. Widening it one column at a time would make the end
    // rule append the new zero of the second-last row at the very end, pulling the last row's
    // entries up a row; the map must keep every entry in its own column and row instead.
    for (int b : {1, 2}) {
        for (int oldWidth : {1, 2}) {
            const MapSize from{oldWidth, 4}, to{5, 4};
            const ByteBuffer map = Sequence(std::size_t(oldWidth) * 4 * b);
            const ByteBuffer resized = ResizeMapData(map, from, to, b);
            ASSERT_EQ(resized.size(), std::size_t(5 * 4 * b));
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 5; ++c)
                    for (int k = 0; k < b; ++k) {
                        const std::uint8_t expected =
                            c < oldWidth ? map[std::size_t((r * oldWidth + c) * b + k)] : 0;
                        EXPECT_EQ(resized[std::size_t((r * 5 + c) * b + k)], expected)
                            << b << " bytes per entry, from width " << oldWidth << ", cell " << c
                            << "," << r;
                    }
        }
    }
}

TEST(MapResize, WidthUpThenDownGivesBackTheBytes)
{
    std::mt19937 random(7);
    for (int b : {1, 2}) {
        const ByteBuffer map = RandomBytes(random, std::size_t(30 * 20 * b));
        const ByteBuffer wider = ResizeMapData(map, {30, 20}, {31, 20}, b);
        ASSERT_EQ(wider.size(), std::size_t(31 * 20 * b));
        for (int r = 0; r < 20; ++r) {
            const auto row = wider.begin() + r * 31 * b;
            EXPECT_TRUE(std::equal(row, row + 30 * b, map.begin() + r * 30 * b)) << "row " << r;
            EXPECT_EQ(std::count(row + 30 * b, row + 31 * b, 0), b) << "row " << r;
        }
        EXPECT_EQ(ResizeMapData(wider, {31, 20}, {30, 20}, b), map);
    }
}

TEST(MapResize, DecreasingHeightIn8bppDropsOnlyTheLastRow)
{
    const ByteBuffer map = Sequence(30 * 20);
    const ByteBuffer shorter = ResizeMapData(map, {30, 20}, {30, 19}, 1);
    EXPECT_EQ(shorter, ByteBuffer(map.begin(), map.end() - 30));
}

TEST(MapResize, ReportsTheEntriesItDropped)
{
    // 4 x 3 of 2-byte entries, bytes 1..24: entry (c, r) is bytes 8r + 2c + 1 and + 2.
    const ByteBuffer map = Sequence(24);
    ResizeRemoved removed;
    EXPECT_EQ(ResizeMapData(map, {4, 3}, {2, 2}, 2, &removed),
              (ByteBuffer{1, 2, 3, 4, 9, 10, 11, 12}));
    EXPECT_EQ(removed.rightColumns, (ByteBuffer{5, 6, 7, 8, 13, 14, 15, 16}));
    EXPECT_EQ(removed.bottomRows, (ByteBuffer{17, 18, 19, 20, 21, 22, 23, 24}));

    // Wider and shorter: the dropped row is kept at the old width, without the new zero cells.
    EXPECT_EQ(ResizeMapData(map, {4, 3}, {6, 2}, 2, &removed).size(), std::size_t(24));
    EXPECT_TRUE(removed.rightColumns.empty());
    EXPECT_EQ(removed.bottomRows, ByteBuffer(map.begin() + 16, map.end()));

    // Growing drops nothing, and a reused record does not keep an earlier resize's bytes.
    ResizeMapData(map, {4, 3}, {5, 4}, 2, &removed);
    EXPECT_TRUE(removed.rightColumns.empty());
    EXPECT_TRUE(removed.bottomRows.empty());
}

TEST(MapResize, RestoringWhatAResizeRemovedGivesBackTheMap)
{
    std::mt19937 random(511);
    std::uniform_int_distribution<int> size(1, 40);
    for (int b : {1, 2}) {
        for (int round = 0; round < 300; ++round) {
            const MapSize from{size(random), size(random)};
            const MapSize to{size(random), size(random)};
            const ByteBuffer map = RandomBytes(random, std::size_t(from.width) * from.height * b);
            ResizeRemoved removed;
            const ByteBuffer resized = ResizeMapData(map, from, to, b, &removed);
            ASSERT_EQ(RestoreResizedMap(resized, to, from, b, removed), map)
                << b << " bytes per entry, " << from.width << "x" << from.height << " to " << to.width << "x"
                << to.height;
        }
    }
}

TEST(MapResize, RestoringRefusesRemovedEntriesOfAnotherResize)
{
    const ByteBuffer map = Sequence(24);
    ResizeRemoved removed;
    const ByteBuffer resized = ResizeMapData(map, {4, 3}, {2, 2}, 2, &removed);
    // The removed parts of 4 x 3 to 2 x 2 fit no other pair of sizes.
    EXPECT_THROW(RestoreResizedMap(resized, {2, 2}, {4, 4}, 2, removed), std::invalid_argument);
    EXPECT_THROW(RestoreResizedMap(resized, {2, 2}, {3, 3}, 2, removed), std::invalid_argument);
    EXPECT_THROW(RestoreResizedMap(resized, {2, 2}, {4, 3}, 2, ResizeRemoved{}), std::invalid_argument);
    EXPECT_THROW(RestoreResizedMap(resized, {4, 2}, {4, 3}, 2, removed), std::invalid_argument);
}

TEST(MapResize, RefusesASizeTheBufferDoesNotHold)
{
    const ByteBuffer map(1200, 0);
    EXPECT_THROW(ResizeMapData(map, {30, 19}, {30, 20}, 2), std::invalid_argument);
    EXPECT_THROW(ResizeMapData(map, {30, 20}, {0, 20}, 2), std::invalid_argument);
    EXPECT_THROW(ResizeMapData(map, {30, 20}, {30, -1}, 2), std::invalid_argument);
    EXPECT_THROW(ResizeMapData(map, {60, 20}, {30, 20}, 3), std::invalid_argument);
}

} // namespace
