// Shifting the whole map by one cell: checked against a cell-by-cell model of where each entry
// must land, in both entry sizes.
#include "mapdata/YetAnotherModule.h"

#include <gtest/gtest.h>

#include <string>

using namespace YetAnotherModule;

namespace {

// A map whose every entry differs from every other, in both of its bytes.
ByteBuffer NumberedMap(int width, int height, int entryBytes)
{
    ByteBuffer map;
    for (int n = 0; n < width * height; ++n) {
        // Adding 257 raises the low and the high byte by one each: cell 0 holds 0x1234, cell 1
        // holds 0x1335, stored low byte first as 0x35, 0x13. One-byte entries keep just the low
        // byte, which comes round again after 256 cells.
        const int value = 0x1234 + 257 * n;
        map.push_back(std::uint8_t(value & 0xFF));
        if (entryBytes == 2)
            map.push_back(std::uint8_t((value >> 8) & 0xFF));
    }
    return map;
}

// The cell whose entry lands on (c, r) after one shift.
std::pair<int, int> SourceCell(int direction, int c, int r, int width, int height)
{
    // Adding the size less one steps back by one without going negative, which % would not wrap.
    // For ShiftDown with height 20, row 0 takes from (0 + 19) % 20 = 19, and row 19 from 38 % 20 =
    // 18.
    switch (direction) {
    case ShiftUp: return {c, (r + 1) % height};
    case ShiftDown: return {c, (r + height - 1) % height};
    case ShiftRight: return {(c + width - 1) % width, r};
    case ShiftLeft: return {(c + 1) % width, r};
    default: return {c, r};
    }
}

// Reads from the untouched map and writes to a copy, so the row or column that wraps round is
// never overwritten before it is used. Both bytes of a two-byte entry move together.
ByteBuffer ModelShift(const ByteBuffer &map, int direction, int width, int height, int entryBytes)
{
    ByteBuffer out = map;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const auto [sc, sr] = SourceCell(direction, c, r, width, height);
            for (int b = 0; b < entryBytes; ++b)
                out[std::size_t((r * width + c) * entryBytes + b)] =
                    map[std::size_t((sr * width + sc) * entryBytes + b)];
        }
    return out;
}

constexpr int kDirections[] = {ShiftUp, ShiftDown, ShiftRight, ShiftLeft};

struct Size {
    int width, height;
};

TEST(ShiftMapData, EveryEntryLandsOnItsNeighbourCell)
{
    // Besides the ordinary sizes, single rows, single columns and a single cell make the wrap land
    // on the cell it started from.
    const Size sizes[] = {{30, 20}, {3, 5}, {1, 4}, {4, 1}, {1, 1}, {2, 2}};
    for (int bitsPerPixel : {4, 8}) {
        // 4 bits per pixel goes with two-byte entries and 8 with one-byte entries.
        const int entryBytes = 8 / bitsPerPixel;
        for (const Size s : sizes)
            for (int direction : kDirections) {
                SCOPED_TRACE(std::to_string(bitsPerPixel) + " bpp, " + std::to_string(s.width) +
                             "x" + std::to_string(s.height) + ", direction " +
                             std::to_string(direction));
                const ByteBuffer before = NumberedMap(s.width, s.height, entryBytes);
                ByteBuffer map = before;
                ShiftMapData(map, direction, s.width, s.height, bitsPerPixel);
                EXPECT_EQ(map, ModelShift(before, direction, s.width, s.height, entryBytes));
            }
    }
}

// With one row, the row above and the row below are both the row itself, (0 + 1) % 1 = 0, so a
// vertical shift changes nothing; the same holds for one column and sideways shifts.
TEST(ShiftMapData, OneRowOrOneColumnStaysPutAlongThatSide)
{
    for (int bitsPerPixel : {4, 8}) {
        const int entryBytes = 8 / bitsPerPixel;
        const ByteBuffer row = NumberedMap(6, 1, entryBytes);
        const ByteBuffer column = NumberedMap(1, 6, entryBytes);
        for (int direction : {ShiftUp, ShiftDown}) {
            ByteBuffer map = row;
            ShiftMapData(map, direction, 6, 1, bitsPerPixel);
            EXPECT_EQ(map, row) << bitsPerPixel << " bpp, direction " << direction;
        }
        for (int direction : {ShiftRight, ShiftLeft}) {
            ByteBuffer map = column;
            ShiftMapData(map, direction, 1, 6, bitsPerPixel);
            EXPECT_EQ(map, column) << bitsPerPixel << " bpp, direction " << direction;
        }
    }
}

TEST(ShiftMapData, KnownCellsOfA30By20Map)
{
    const int w = 30, h = 20;
    // Puts an entry together low byte first, matching NumberedMap. Cell (5, 19) of the 30-wide map
    // starts at byte (19 * 30 + 5) * 2 = 1150.
    auto entryAt = [&](const ByteBuffer &map, int c, int r) {
        const std::size_t at = std::size_t(r * w + c) * 2;
        return map[at] | (map[at + 1] << 8);
    };
    const ByteBuffer before = NumberedMap(w, h, 2);

    ByteBuffer up = before;
    ShiftMapData(up, ShiftUp, w, h, 4);
    // Checked with literal cells and not through ModelShift, so a mistake in the model cannot hide
    // one here: the top row wraps to the bottom, and further down column 29 wraps to column 0.
    EXPECT_EQ(entryAt(up, 5, 19), entryAt(before, 5, 0));
    EXPECT_EQ(entryAt(up, 5, 0), entryAt(before, 5, 1));

    ByteBuffer right = before;
    ShiftMapData(right, ShiftRight, w, h, 4);
    EXPECT_EQ(entryAt(right, 0, 7), entryAt(before, 29, 7));
    EXPECT_EQ(entryAt(right, 1, 7), entryAt(before, 0, 7));
}

TEST(ShiftMapData, OppositeShiftsUndoEachOther)
{
    const int w = 30, h = 20;
    for (int bitsPerPixel : {4, 8}) {
        SCOPED_TRACE(bitsPerPixel);
        const ByteBuffer before = NumberedMap(w, h, 8 / bitsPerPixel);
        const std::pair<int, int> pairs[] = {
            {ShiftUp, ShiftDown}, {ShiftDown, ShiftUp}, {ShiftRight, ShiftLeft}, {ShiftLeft, ShiftRight}};
        for (const auto &[there, back] : pairs) {
            ByteBuffer map = before;
            ShiftMapData(map, there, w, h, bitsPerPixel);
            // Without this, a shift that did nothing at all would pass the round trip.
            EXPECT_NE(map, before);
            ShiftMapData(map, back, w, h, bitsPerPixel);
            EXPECT_EQ(map, before) << "direction " << there << " then " << back;
        }
    }
}

TEST(ShiftMapData, AFullCycleRestoresTheMap)
{
    const int w = 30, h = 20;
    for (int bitsPerPixel : {4, 8}) {
        const ByteBuffer before = NumberedMap(w, h, 8 / bitsPerPixel);
        for (int direction : kDirections) {
            SCOPED_TRACE(std::to_string(bitsPerPixel) + " bpp, direction " +
                         std::to_string(direction));
            // A vertical shift comes back after as many steps as there are rows, 20, and a
            // sideways one after as many as there are columns, 30. The check inside the loop makes
            // sure it does not come back sooner.
            const int steps = (direction == ShiftUp || direction == ShiftDown) ? h : w;
            ByteBuffer map = before;
            for (int i = 0; i < steps; ++i) {
                ShiftMapData(map, direction, w, h, bitsPerPixel);
                if (i + 1 < steps) {
                    ASSERT_NE(map, before) << "back to the start after " << i + 1 << " steps";
                }
            }
            EXPECT_EQ(map, before);
        }
    }
}

TEST(ShiftMapData, LeavesEverythingElseAlone)
{
    const ByteBuffer map = NumberedMap(4, 3, 2);
    // Unknown direction or bit depth, and a buffer too short for the map size.
    const struct {
        // The map holds 4 * 3 two-byte entries, 24 bytes. Size 4x4 would need 32 and 5x3 would
        // need 30, so both must be left alone, as must a zero width or a negative height.
        int direction, width, height, bitsPerPixel;
    } cases[] = {{4, 4, 3, 4}, {-1, 4, 3, 4}, {ShiftUp, 4, 3, 2}, {ShiftLeft, 4, 3, 0},
                 {ShiftUp, 4, 4, 4}, {ShiftRight, 5, 3, 4}, {ShiftDown, 0, 3, 4},
                 {ShiftLeft, 4, -3, 4}};
    for (const auto &c : cases) {
        ByteBuffer shifted = map;
        ShiftMapData(shifted, c.direction, c.width, c.height, c.bitsPerPixel);
        EXPECT_EQ(shifted, map) << c.direction << " " << c.width << "x" << c.height << " "
                                << c.bitsPerPixel;
    }

    // Bytes past the map's entries are not part of it.
    ByteBuffer longer = map;
    // The buffer is now 26 bytes for a 24-byte map: a longer buffer is accepted, its first 24
    // bytes shift as usual and the two extra ones must not be drawn into the wrap.
    longer.push_back(0xAB);
    longer.push_back(0xCD);
    ShiftMapData(longer, ShiftDown, 4, 3, 4);
    EXPECT_EQ(ByteBuffer(longer.begin(), longer.end() - 2), ModelShift(map, ShiftDown, 4, 3, 2));
    EXPECT_EQ(longer[longer.size() - 2], 0xAB);
    EXPECT_EQ(longer.back(), 0xCD);
}

} // namespace
