// The records of editing steps: which record a change gets, what it holds, and that swapping it
// with the map goes back and forth between the two states exactly.
#include "mapdata/MapChange.h"
#include "mapdata/MapEntry.h"
#include "mapdata/MapPalettes.h"
#include "mapdata/YetAnotherModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace {

// The same size, entry width and seed give the same bytes again within a run, so a failing case
// can be repeated.
ByteBuffer RandomMap(MapSize size, int b, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(1, 255); // never 0, so a lost entry cannot hide
    ByteBuffer bytes(std::size_t(size.width) * size.height * b);
    for (auto &value : bytes)
        value = std::uint8_t(byte(random));
    return bytes;
}

// The order must be that of the alternatives in MapChange::record, because the tests compare these
// values with its index().
enum Kind { None, Reshape, Ranges, Palettes, Resize, Shift, Whole };

// Gives failures a readable name in place of a number. The names must stay in the order of Kind,
// and an index past the last one would read outside the array.
const char *KindName(std::size_t kind)
{
    static const char *const names[] = {"none", "reshape", "ranges", "palettes", "resize", "shift", "whole"};
    return names[kind];
}

// What an action leaves behind: the new bytes, the size they are shown at, and the hints handed to
// RecordMapChange along with them.
struct Step {
    ByteBuffer after;
    MapSize afterSize;
    MapChangeHints hints;
};

// One editing action, the kind of record it must produce and the most bytes that record may hold.
// The limit is what catches a record that is exact but needlessly large.
struct Case {
    const char *name;
    int bytesPerEntry;
    // What the action does to a 30 x 20 map.
    std::function<Step(const ByteBuffer &before)> act;
    Kind kind;
    std::size_t mostHeld; // bytes
};

// 600 entries, so 1200 bytes at two bytes per entry and 600 at one. The byte limits and offsets in
// the cases rest on these figures.
const MapSize kSize{30, 20};

// Takes the map by value because ShiftMapData works in place and the caller still needs the state
// before. The map must be of kSize.
ByteBuffer Shifted(ByteBuffer map, int direction, int b)
{
    YetAnotherModule::ShiftMapData(map, direction, kSize.width, kSize.height, b == 2 ? 4 : 8);
    return map;
}

// The hint names the size the bytes were really resized to, while shownAs is the size the step
// ends with. They differ when a map is resized to 40 x 15 and then viewed as 20 x 30, which has
// the same 600 entries.
Step Resized(const ByteBuffer &before, MapSize to, int b, MapSize shownAs)
{
    return {ResizeMapData(before, kSize, to, b), shownAs, {ResizedMap{kSize, to, {}}, {}}};
}

std::vector<Case> Cases()
{
    using YetAnotherModule::ShiftLeft;
    using YetAnotherModule::ShiftRight;
    using YetAnotherModule::ShiftUp;
    // The limits count only what undoing needs. A shift or an enlargement can be reversed from the
    // map itself, so it holds nothing. Three columns fewer lose 3 * 20 entries of 2 bytes, 120
    // bytes. Replacing every palette number costs 4 bits for each of 600 entries, 300 bytes.
    return {
        {"nothing", 2, [](const ByteBuffer &m) { return Step{m, kSize, {}}; }, None, 0},
        {"same bytes in another shape", 2, [](const ByteBuffer &m) { return Step{m, {20, 30}, {}}; }, Reshape, 0},
        {"one entry", 2,
         [](ByteBuffer m) {
             // Both bytes of entry 37 change, and as neighbours they form a single run of two.
             m[2 * 37] ^= 0x55;
             m[2 * 37 + 1] ^= 0x0F;
             return Step{m, kSize, {}};
         },
         Ranges, 2 + sizeof(ByteRange)},
        {"two blocks far apart", 2,
         [](ByteBuffer m) {
             // Only the first byte of each entry changes. In row 2 these are bytes 128 and 130,
             // close enough to share one run, while the rows lie 60 bytes apart. That makes four
             // runs.
             for (int r : {2, 3, 15, 16})
                 for (int c : {4, 5})
                     m[std::size_t(2 * (r * 30 + c))] ^= 0xFF;
             return Step{m, kSize, {}};
         },
         Ranges, 4 * (4 + sizeof(ByteRange))},
        {"one cell's palette", 2,
         [](ByteBuffer m) {
             // Adding 1 modulo 16 gives a different palette whatever the random map held, 15
             // becoming 0. Only one byte of the entry may end up in the record.
             SetCellPalette(m, 3, 4, 30, (CellPalette(m, 3, 4, 30) + 1) % 16);
             return Step{m, kSize, {}};
         },
         Ranges, 1 + sizeof(ByteRange)},
        {"one entry, and the same length in another shape", 1,
         [](ByteBuffer m) {
             m[100] ^= 0x3C;
             return Step{m, {20, 30}, {}};
         },
         Ranges, 1 + sizeof(ByteRange)},
        {"every palette, shown in another shape", 2,
         [](ByteBuffer m) {
             ChangeAllPalettes(m, ColourMode::Bpp4, 2);
             return Step{m, {15, 40}, {}};
         },
         Palettes, 300},
        {"every palette", 2,
         [](ByteBuffer m) {
             ChangeAllPalettes(m, ColourMode::Bpp4, 9);
             return Step{m, kSize, {}};
         },
         Palettes, 300},
        {"shift up", 2, [](const ByteBuffer &m) { return Step{Shifted(m, ShiftUp, 2), kSize, {{}, ShiftUp}}; },
         Shift, 0},
        {"shift left in 8bpp", 1,
         [](const ByteBuffer &m) { return Step{Shifted(m, ShiftLeft, 1), kSize, {{}, ShiftLeft}}; }, Shift, 0},
        // A hint that does not match the bytes costs size, never exactness.
        {"shift right said to be left", 2,
         [](const ByteBuffer &m) { return Step{Shifted(m, ShiftRight, 2), kSize, {{}, ShiftLeft}}; }, Whole,
         1200},
        {"three columns fewer", 2, [](const ByteBuffer &m) { return Resized(m, {27, 20}, 2, {27, 20}); }, Resize,
         3 * 20 * 2},
        {"wider and taller", 1, [](const ByteBuffer &m) { return Resized(m, {40, 30}, 1, {40, 30}); }, Resize, 0},
        {"resized, then shown in another shape", 2,
         [](const ByteBuffer &m) { return Resized(m, {40, 15}, 2, {20, 30}); }, Resize, 5 * 30 * 2},
        {"resized, then cleared", 2,
         [](const ByteBuffer &) {
             // The hint is true as far as the sizes go, but clearing removed the entries a resize
             // would have kept, so the record must fall back to the whole earlier map.
             return Step{ByteBuffer(64 * 32 * 2, 0), {64, 32}, {ResizedMap{kSize, {64, 32}, {}}, {}}};
         },
         Whole, 1200},
        {"every entry", 2, [](const ByteBuffer &) { return Step{RandomMap(kSize, 2, 99), kSize, {}}; }, Whole, 1200},
        {"another map of another length", 1,
         [](const ByteBuffer &) { return Step{RandomMap({8, 75}, 1, 98), {8, 75}, {}}; }, Whole, 600},
    };
}

TEST(MapChange, EachStepGetsTheSmallestRecordAndSwapsBothWaysExactly)
{
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        const ByteBuffer before = RandomMap(kSize, c.bytesPerEntry, 5);
        const Step step = c.act(before);
        MapChange change = RecordMapChange(before, kSize, step.after, step.afterSize, c.bytesPerEntry, step.hints);
        EXPECT_STREQ(KindName(change.record.index()), KindName(c.kind));
        EXPECT_LE(HeldBytes(change), c.mostHeld);

        // Starts from the state after the step, since a fresh record holds what is needed to go
        // back.
        ByteBuffer map = step.after;
        MapSize size = step.afterSize;
        // Each swap must leave the record ready for the opposite direction. The second round shows
        // that it still works after having been used both ways.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(CanSwapMapChange(change, map, size));
            SwapMapChange(change, map, size);
            ASSERT_EQ(map, before);
            ASSERT_EQ(size, kSize);
            ASSERT_TRUE(CanSwapMapChange(change, map, size));
            SwapMapChange(change, map, size);
            ASSERT_EQ(map, step.after);
            ASSERT_EQ(size, step.afterSize);
        }
    }
}

TEST(MapChange, ARecordRefusesAMapItWasNotMadeFor)
{
    const ByteBuffer before = RandomMap(kSize, 2, 1);
    ByteBuffer after = before;
    // Byte 1198 belongs to the last entry, so the record's range lies near the very end and cannot
    // fit a shorter map.
    after[1198] ^= 1;
    const MapChange ranges = RecordMapChange(before, kSize, after, kSize, 2);
    const MapChange resize =
        RecordMapChange(before, kSize, ResizeMapData(before, kSize, {29, 20}, 2), {29, 20}, 2, {ResizedMap{kSize, {29, 20}, {}}, {}});
    ASSERT_EQ(resize.record.index(), std::size_t(Resize));

    EXPECT_TRUE(CanSwapMapChange(ranges, after, kSize));
    // A shorter map, or a size its bytes do not hold: the record would write past the map or
    // leave bytes and view in disagreement.
    EXPECT_FALSE(CanSwapMapChange(ranges, ByteBuffer(600, 0), {30, 10}));
    // 60 x 20 would need 2400 bytes and 30 x 19 only 1140, while the map has 1200.
    EXPECT_FALSE(CanSwapMapChange(ranges, after, {60, 20}));
    EXPECT_FALSE(CanSwapMapChange(ranges, after, {30, 19}));
    // A fresh resize record expects the 29 x 20 map that the step made. The map from before the
    // step fits it only once the record has been swapped.
    EXPECT_FALSE(CanSwapMapChange(resize, before, kSize));
}

TEST(MapChange, RandomStepsUndoneAndRedoneInTurnKeepEveryState)
{
    // A chain of steps of every kind on one map; walking it back and forth gives each state again.
    std::mt19937 random(2024);
    // Both entry widths run, because shifting, resizing and the default step below depend on the
    // bytes per entry.
    for (int b : {1, 2}) {
        SCOPED_TRACE(b);
        std::vector<ByteBuffer> states{RandomMap(kSize, b, 11)};
        std::vector<MapSize> sizes{kSize};
        std::vector<MapChange> changes;
        ByteBuffer map = states[0];
        MapSize size = kSize;
        for (int n = 0; n < 60; ++n) {
            const ByteBuffer before = map;
            const MapSize beforeSize = size;
            MapChangeHints hints;
            switch (random() % 4) {
            case 0: {
                const std::size_t at = random() % map.size();
                // Adds 1 to 200, which never wraps round to the same byte value, so this step is a
                // real change.
                map[at] = std::uint8_t(map[at] + 1 + random() % 200);
                break;
            }
            case 1:
                hints.shiftDirection = int(random() % 4);
                YetAnotherModule::ShiftMapData(map, *hints.shiftDirection, size.width, size.height, b == 2 ? 4 : 8);
                break;
            case 2: {
                // Each side is drawn from 8 to 37, so a resize may cut one side and extend the
                // other at once.
                const MapSize to{int(8 + random() % 30), int(8 + random() % 30)};
                // The hint must be built before size is overwritten, as it needs the size the map
                // had until now.
                hints.resize = ResizedMap{size, to, {}};
                map = ResizeMapData(map, size, to, b);
                size = to;
                break;
            }
            default:
                if (b == 2)
                    ChangeAllPalettes(map, ColourMode::Bpp4, int(random() % 16));
                else
                    std::swap(size.width, size.height);
                break;
            }
            MapChange change = RecordMapChange(before, beforeSize, map, size, b, hints);
            // A step may change nothing, such as setting palettes that are already set. Skipping
            // it keeps the lists aligned: changes[i] leads from states[i] to states[i + 1], so
            // there is one state more than there are changes.
            if (change.isEmpty())
                continue;
            changes.push_back(std::move(change));
            states.push_back(map);
            sizes.push_back(size);
        }
        // The test and decrement in one expression let the unsigned index reach 0 without
        // wrapping. The order must be last to first, as each record fits only the state its own
        // step left.
        for (std::size_t i = changes.size(); i-- > 0;) {
            SwapMapChange(changes[i], map, size);
            ASSERT_EQ(map, states[i]) << "undo " << i;
            ASSERT_EQ(size, sizes[i]);
        }
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SwapMapChange(changes[i], map, size);
            ASSERT_EQ(map, states[i + 1]) << "redo " << i;
            ASSERT_EQ(size, sizes[i + 1]);
        }
    }
}

} // namespace

namespace {

// The rows of a rectangle of cells of a 30 x 20 map, as the ranges a step on it keeps.
std::vector<ByteRange> RowRanges(int left, int top, int width, int height, int b)
{
    // One range per row, in ascending order as TakeMapRanges requires. For left 4, top 3, width 5
    // and two bytes per entry, the first starts at (3 * 30 + 4) * 2 = 188 and is 10 bytes long;
    // the next starts 60 bytes later.
    std::vector<ByteRange> ranges;
    for (int row = top; row < top + height; ++row)
        ranges.push_back({std::uint32_t((row * kSize.width + left) * b), std::uint32_t(width * b)});
    return ranges;
}

} // namespace

TEST(MapChange, AStepKeptToRangesRecordsOnlyTheRunsThatDifferInsideThem)
{
    // The changed bytes are offsets into the whole map, and runs is the number of separate ranges
    // the record must end up with.
    struct Case {
        const char *name;
        int bytesPerEntry;
        std::vector<ByteRange> kept;
        std::vector<std::size_t> changedBytes;
        std::size_t runs;
    };
    // Nearby changes share a run: bytes 420 and 426, with five equal bytes between them, give one.
    // The 53 equal bytes between 4 and 56 are too many to bridge, so that case gives two.
    const Case cases[] = {
        {"nothing changed", 2, RowRanges(4, 3, 5, 4, 2), {}, 0},
        {"one byte", 2, RowRanges(4, 3, 5, 4, 2), {2 * (4 * 30 + 6) + 1}, 1},
        {"first and last byte of the rectangle", 1, RowRanges(0, 0, 30, 20, 1), {0, 599}, 2},
        // The last byte of one row and the first of the next, a row apart: the bytes between are
        // not kept, so the runs stay apart.
        {"ends of two rows", 2, RowRanges(2, 5, 3, 2, 2), {2 * (5 * 30 + 4) + 1, 2 * (6 * 30 + 2)}, 2},
        {"whole rows of one range", 1, {{0, 60}}, {0, 1, 2, 3, 57, 58, 59}, 2},
        {"bytes a gap apart in one row", 2, RowRanges(0, 7, 30, 1, 2), {2 * 210, 2 * 210 + 6}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ByteBuffer before = RandomMap(kSize, c.bytesPerEntry, 3);
        // The old bytes must be taken before the edit. RecordRangesChange gets only these and the
        // edited map, not the map as it was.
        const ChangedRanges kept = TakeMapRanges(before, c.kept);
        ByteBuffer after = before;
        // XOR with a value other than zero changes any byte, so every listed offset really
        // differs.
        for (std::size_t at : c.changedBytes)
            after[at] = std::uint8_t(after[at] ^ 0x5A);
        MapChange change = RecordRangesChange(kept, after, kSize, c.bytesPerEntry);
        if (c.runs == 0) {
            EXPECT_TRUE(change.isEmpty());
            continue;
        }
        // Fatal on purpose, as the pointer is dereferenced in the lines that follow.
        ASSERT_NE(ChangedByteRanges(change), nullptr);
        EXPECT_EQ(ChangedByteRanges(change)->size(), c.runs);
        // Each run starts and ends on a changed byte, inside the ranges kept.
        for (const ByteRange &run : *ChangedByteRanges(change)) {
            EXPECT_NE(after[run.offset], before[run.offset]) << run.offset;
            EXPECT_NE(after[run.offset + run.length - 1], before[run.offset + run.length - 1]) << run.offset;
            // A run must lie within one kept range. Spanning two would take in bytes between them
            // whose old values were not kept.
            EXPECT_TRUE(std::any_of(c.kept.begin(), c.kept.end(), [&](const ByteRange &r) {
                return run.offset >= r.offset && run.offset + run.length <= r.offset + r.length;
            })) << run.offset;
        }

        ByteBuffer map = after;
        MapSize size = kSize;
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(CanSwapMapChange(change, map, size));
            SwapMapChange(change, map, size);
            ASSERT_EQ(map, before);
            SwapMapChange(change, map, size);
            ASSERT_EQ(map, after);
            ASSERT_EQ(size, kSize);
        }
    }
}

TEST(MapChange, RangesOutOfOrderOrPastTheMapAreRefused)
{
    const ByteBuffer map = RandomMap(kSize, 2, 4);
    // The map has 1200 bytes and 1190 + 11 is 1201. Ranges that merely touch are accepted: the
    // full-width rows in the test above follow each other without a gap.
    const std::vector<ByteRange> refused[] = {
        {{100, 10}, {50, 10}}, // out of order
        {{100, 10}, {105, 10}}, // overlapping
        {{1190, 11}},           // one byte past the end
    };
    for (const std::vector<ByteRange> &ranges : refused) {
        // The ranges are checked when the bytes are taken, before any edit is made, and not only
        // when the change is recorded.
        EXPECT_THROW(TakeMapRanges(map, ranges), std::invalid_argument);
        ChangedRanges kept{ranges, ByteBuffer(30, 0)};
        EXPECT_THROW(RecordRangesChange(kept, map, kSize, 2), std::invalid_argument);
    }
    // Bytes kept that are not the ranges' length.
    ChangedRanges shortKept{{{0, 10}}, ByteBuffer(9, 0)};
    EXPECT_THROW(RecordRangesChange(shortKept, map, kSize, 2), std::invalid_argument);
}
