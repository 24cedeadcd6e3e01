// Choosing and swapping the records of editing steps. Every candidate record is checked against
// the two states before it is chosen, so the history is exact whatever the action did on the way.
#include "mapdata/MapChange.h"

#include "mapdata/MapEntry.h"
#include "mapdata/YetAnotherModule.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Two changed runs this close are kept as one range: the unchanged bytes between them cost no
// more than the second range's own offset and length would.
constexpr std::size_t kRangeMergeGap = sizeof(ByteRange);

// What the shift is told to move whole entries of this size.
int ShiftDepthFor(int bytesPerEntry)
{
    // 1-byte entries give 8 and 2-byte entries give 4. CheckBuffer has ruled out other sizes, 0
    // among them, before RecordMapChange comes here.
    return 8 / bytesPerEntry;
}

// Used to take back a shift that was only tried and to step backwards over a recorded one. A value
// other than up, down or right is treated as left.
int OppositeShift(int direction)
{
    switch (direction) {
    case YetAnotherModule::ShiftUp:
        return YetAnotherModule::ShiftDown;
    case YetAnotherModule::ShiftDown:
        return YetAnotherModule::ShiftUp;
    case YetAnotherModule::ShiftRight:
        return YetAnotherModule::ShiftLeft;
    default:
        return YetAnotherModule::ShiftRight;
    }
}

// The runs where n bytes of a and b differ, as ranges of offsets from base, added to ranges with
// short gaps closed.
void AddDifferingRuns(const std::uint8_t *a, const std::uint8_t *b, std::size_t n, std::size_t base,
                      std::vector<ByteRange> &ranges)
{
    std::size_t i = 0;
    while (i < n) {
        // Skips the equal bytes. The search starts at i, but the result is counted from a, so
        // start is an index into the whole block.
        const std::size_t start = std::size_t(std::mismatch(a + i, a + n, b + i).first - a);
        if (start == n)
            break;
        std::size_t end = start + 1;
        while (end < n && a[end] != b[end])
            ++end;
        // The gap runs from the end of the last range to this run. With {10, 2} in the list and a
        // run at 14..15, the gap is 2 and the range grows to {10, 6}, now covering the equal bytes
        // 12 and 13. The subtraction is unsigned, so runs must be added in ascending order: a run
        // before the last range's end would wrap to a huge gap.
        if (!ranges.empty() && base + start - (ranges.back().offset + ranges.back().length) <= kRangeMergeGap)
            ranges.back().length = std::uint32_t(base + end - ranges.back().offset);
        else
            ranges.push_back({std::uint32_t(base + start), std::uint32_t(end - start)});
        i = end;
    }
}

// The runs where two buffers of one length differ, with short gaps closed.
std::vector<ByteRange> DifferingRanges(const ByteBuffer &a, const ByteBuffer &b)
{
    std::vector<ByteRange> ranges;
    // Only a's length is passed, so b must be at least as long; RecordMapChange compares the
    // lengths first.
    AddDifferingRuns(a.data(), b.data(), a.size(), 0, ranges);
    return ranges;
}

// Counts the list itself as well as the bytes, so many scattered small ranges can cost more than
// the whole map.
std::size_t RangesCost(const std::vector<ByteRange> &ranges)
{
    std::size_t bytes = ranges.size() * sizeof(ByteRange);
    for (const ByteRange &r : ranges)
        bytes += r.length;
    return bytes;
}

// The bytes of all ranges are laid end to end with nothing between them. Only the order and
// lengths of the ranges tell which byte belongs where, so the two lists must never be changed
// apart.
ChangedRanges TakeRanges(std::vector<ByteRange> ranges, const ByteBuffer &from)
{
    ChangedRanges record;
    std::size_t total = 0;
    for (const ByteRange &r : ranges)
        total += r.length;
    // One allocation of the full length avoids the spare room of a growing vector, which HeldBytes
    // would count.
    record.bytes.reserve(total);
    for (const ByteRange &r : ranges)
        record.bytes.insert(record.bytes.end(), from.begin() + r.offset, from.begin() + r.offset + r.length);
    record.ranges = std::move(ranges);
    return record;
}

// True when 2-byte entries of a and b differ in their palette bits alone.
bool OnlyPalettesDiffer(const ByteBuffer &a, const ByteBuffer &b)
{
    // The palette lies in the entry's second byte, so the first byte has to match whole and the
    // second outside these bits.
    constexpr std::uint8_t kHighBytePaletteBits = kPaletteMask >> 8;
    for (std::size_t i = 0; i + 1 < a.size(); i += 2)
        if (a[i] != b[i] || ((a[i + 1] ^ b[i + 1]) & ~kHighBytePaletteBits) != 0)
            return false;
    return true;
}

ChangedPalettes TakePalettes(const ByteBuffer &from)
{
    const std::size_t entries = from.size() / 2;
    ChangedPalettes record;
    // Two palettes share a byte, the even entry in the low half. Second bytes 0x31 and 0x52 pack
    // to 0x53. An odd count rounds up and leaves the last high half 0. The zero fill matters, as
    // the loop only sets bits.
    record.palettes.assign((entries + 1) / 2, 0);
    for (std::size_t e = 0; e < entries; ++e)
        record.palettes[e / 2] |= std::uint8_t((from[2 * e + 1] >> 4) << (4 * (e & 1)));
    return record;
}

// Exchanges the top four bits of each entry's second byte with the packed ones, leaving tile and
// flip bits alone. Doing it twice gives back both sides.
void SwapPalettes(ChangedPalettes &record, ByteBuffer &map)
{
    const std::size_t entries = map.size() / 2;
    for (std::size_t e = 0; e < entries; ++e) {
        std::uint8_t &high = map[2 * e + 1];
        std::uint8_t &packed = record.palettes[e / 2];
        const int shift = 4 * int(e & 1);
        // Read before packed is overwritten on the next line. With packed 0x53 and a map byte of
        // 0x71 at an even entry, kept is 3, packed becomes 0x57 and the map byte 0x31.
        const std::uint8_t kept = std::uint8_t((packed >> shift) & 0x0F);
        packed = std::uint8_t((packed & ~(0x0F << shift)) | ((high >> 4) << shift));
        high = std::uint8_t((high & 0x0F) | (kept << 4));
    }
}

void CheckBuffer(const ByteBuffer &map, MapSize size, int bytesPerEntry)
{
    if (bytesPerEntry != 1 && bytesPerEntry != 2)
        throw std::invalid_argument("RecordMapChange: an entry is 1 or 2 bytes");
    // The sides are tested before they are multiplied: a negative one would turn into a huge
    // unsigned number.
    if (size.width < 1 || size.height < 1
        || map.size() != std::size_t(size.width) * std::size_t(size.height) * bytesPerEntry)
        throw std::invalid_argument("RecordMapChange: a buffer does not hold its size");
    if (map.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument("RecordMapChange: a buffer too long for its offsets");
}

// Whether the ranges come in order without overlapping, each inside a map of mapBytes bytes.
bool RangesInOrderInside(const std::vector<ByteRange> &ranges, std::size_t mapBytes)
{
    std::size_t previousEnd = 0;
    for (const ByteRange &r : ranges) {
        // Ranges may touch but not overlap. The end is summed as size_t, so that where this is
        // wider than 32 bits an offset near the 32-bit limit does not wrap around to a small end.
        if (r.offset < previousEnd || std::size_t(r.offset) + r.length > mapBytes)
            return false;
        previousEnd = std::size_t(r.offset) + r.length;
    }
    return true;
}

} // namespace

// Takes the old state by value, because it serves as scratch space for trying the shift and may
// end up inside the record. The hints only suggest what to try: a wrong hint costs time, not
// correctness, as each guess is replayed and compared with after.
MapChange RecordMapChange(ByteBuffer before, MapSize beforeSize, const ByteBuffer &after, MapSize afterSize,
                          int bytesPerEntry, const MapChangeHints &hints)
{
    CheckBuffer(before, beforeSize, bytesPerEntry);
    CheckBuffer(after, afterSize, bytesPerEntry);
    MapChange change;
    change.otherSize = beforeSize;
    change.bytesPerEntry = bytesPerEntry;

    if (before == after) {
        // Equal bytes under another size need only the old size, which otherSize already holds.
        // With equal sizes too, the record stays empty.
        if (beforeSize != afterSize)
            change.record = ReshapedMap{};
        return change;
    }

    if (hints.shiftDirection && beforeSize == afterSize) {
        const int bits = ShiftDepthFor(bytesPerEntry);
        // Shifts the old state in place, without a copy. A match is taken at once, since a
        // direction alone holds no map bytes.
        YetAnotherModule::ShiftMapData(before, *hints.shiftDirection, beforeSize.width, beforeSize.height, bits);
        if (before == after) {
            change.record = ShiftedMap{*hints.shiftDirection};
            return change;
        }
        // The later candidates read their old bytes from before, so it has to be put back first.
        // This relies on the opposite shift restoring every byte.
        YetAnotherModule::ShiftMapData(before, OppositeShift(*hints.shiftDirection), beforeSize.width,
                                       beforeSize.height, bits);
    }

    // The smallest exact record so far; the whole buffer always serves.
    std::size_t best = before.size();
    // Stays empty until a candidate costs strictly less than the whole buffer, and the empty state
    // is what selects the fallback at the end.
    MapChangeRecord chosen;

    const std::size_t afterEntries = std::size_t(afterSize.width) * std::size_t(afterSize.height);
    // The target is compared by its number of entries, not its sides, so a resize still matches
    // when the same entries were then wrapped to another width.
    if (hints.resize && hints.resize->from == beforeSize
        && std::size_t(hints.resize->to.width) * std::size_t(hints.resize->to.height) == afterEntries) {
        ResizedMap resize{hints.resize->from, hints.resize->to, {}};
        if (ResizeMapData(before, resize.from, resize.to, bytesPerEntry, &resize.removed) == after) {
            // Only the cut entries are held. A map that merely grows cuts nothing and costs 0.
            const std::size_t cost = resize.removed.rightColumns.size() + resize.removed.bottomRows.size();
            if (cost < best) {
                best = cost;
                chosen = std::move(resize);
            }
        }
    }

    // Equal length does not mean equal sides; a change of shape on top is covered by otherSize.
    if (before.size() == after.size()) {
        std::vector<ByteRange> ranges = DifferingRanges(before, after);
        const std::size_t rangesCost = RangesCost(ranges);
        const std::size_t palettesCost = (before.size() / 2 + 1) / 2;
        // Half a byte per entry: 512 bytes for 1024 entries. A single changed palette is cheaper
        // as a range, while palettes changed all over the map are cheaper packed. The scan of both
        // buffers comes last in the condition, so it runs only when its result could be used.
        if (bytesPerEntry == 2 && palettesCost < std::min(best, rangesCost) && OnlyPalettesDiffer(before, after)) {
            best = palettesCost;
            chosen = TakePalettes(before);
        } else if (rangesCost < best) {
            best = rangesCost;
            chosen = TakeRanges(std::move(ranges), before);
        }
    }

    // Before is moved away only here, after the last candidate has read it.
    if (std::holds_alternative<std::monostate>(chosen))
        chosen = WholeMap{std::move(before)};
    change.record = std::move(chosen);
    return change;
}

// The first half of recording an edit whose reach is known: called on the map before the edit,
// with the result handed to RecordRangesChange after it. The check comes first because TakeRanges
// reads at the offsets without looking at the map's length.
ChangedRanges TakeMapRanges(const ByteBuffer &map, std::vector<ByteRange> ranges)
{
    if (!RangesInOrderInside(ranges, map.size()))
        throw std::invalid_argument("TakeMapRanges: ranges in order inside the map");
    return TakeRanges(std::move(ranges), map);
}

// Compares only the bytes kept beforehand with the same places now, so no copy of the old map is
// needed. A byte changed outside the ranges goes unrecorded, and the size must be the same on both
// sides of the edit.
MapChange RecordRangesChange(const ChangedRanges &before, const ByteBuffer &after, MapSize size, int bytesPerEntry)
{
    CheckBuffer(after, size, bytesPerEntry);
    if (!RangesInOrderInside(before.ranges, after.size()))
        throw std::invalid_argument("RecordRangesChange: ranges in order inside the map");
    std::size_t total = 0;
    for (const ByteRange &r : before.ranges)
        total += r.length;
    // The kept pointer advances by the range lengths, so a shorter buffer would be read past its
    // end.
    if (total != before.bytes.size())
        throw std::invalid_argument("RecordRangesChange: the bytes kept are not the ranges'");

    MapChange change;
    change.otherSize = size;
    change.bytesPerEntry = bytesPerEntry;
    ChangedRanges record;
    const std::uint8_t *kept = before.bytes.data();
    for (const ByteRange &r : before.ranges) {
        // Runs of one range only: the bytes between two ranges are not kept, so no run may span them.
        std::vector<ByteRange> runs;
        AddDifferingRuns(kept, after.data() + r.offset, r.length, r.offset, runs);
        for (const ByteRange &run : runs) {
            // The run's offset counts from the map's start, the kept bytes from the range's. For a
            // range at 100 and a run at 104, the old bytes begin at kept + 4.
            const std::uint8_t *from = kept + (run.offset - r.offset);
            record.bytes.insert(record.bytes.end(), from, from + run.length);
        }
        record.ranges.insert(record.ranges.end(), runs.begin(), runs.end());
        kept += r.length;
    }
    // Ranges whose bytes all ended up as they were leave an empty record, which swaps as no
    // change.
    if (!record.ranges.empty())
        change.record = std::move(record);
    return change;
}

// Undo and redo are the same call: the map takes the other state, and the record is left with what
// leads back. Nothing is checked here, so a record that may not belong to the map should go
// through CanSwapMapChange first.
void SwapMapChange(MapChange &change, ByteBuffer &map, MapSize &size)
{
    struct Swap {
        MapChange &change;
        ByteBuffer &map;
        MapSize size;

        void operator()(std::monostate) {}
        void operator()(ReshapedMap &) {}
        void operator()(ChangedRanges &r)
        {
            std::uint8_t *kept = r.bytes.data();
            for (const ByteRange &range : r.ranges) {
                std::swap_ranges(kept, kept + range.length, map.begin() + range.offset);
                kept += range.length;
            }
        }
        void operator()(ChangedPalettes &p) { SwapPalettes(p, map); }
        void operator()(ResizedMap &r)
        {
            // The cut entries are needed only while the map is past the step. Going back uses them
            // up and frees them; going forward cuts them again from the map and fills removed
            // anew.
            if (change.mapIsPastStep) {
                map = RestoreResizedMap(map, r.to, r.from, change.bytesPerEntry, r.removed);
                r.removed = {};
            } else {
                map = ResizeMapData(map, r.from, r.to, change.bytesPerEntry, &r.removed);
            }
        }
        void operator()(ShiftedMap &s)
        {
            // The recorded direction is the one of the step itself, so it is reversed only on the
            // way back.
            const int direction = change.mapIsPastStep ? OppositeShift(s.direction) : s.direction;
            YetAnotherModule::ShiftMapData(map, direction, size.width, size.height,
                                           ShiftDepthFor(change.bytesPerEntry));
        }
        void operator()(WholeMap &w) { map.swap(w.bytes); }
    };
    // The visit comes before the two lines below, as the shift needs the size the map has now, and
    // resize and shift read mapIsPastStep to know which way to go.
    std::visit(Swap{change, map, size}, change.record);
    std::swap(size, change.otherSize);
    change.mapIsPastStep = !change.mapIsPastStep;
}

// Tests without altering anything whether every offset and length SwapMapChange will rely on
// agrees with this map and size.
bool CanSwapMapChange(const MapChange &change, const ByteBuffer &map, MapSize size)
{
    const int b = change.bytesPerEntry;
    const auto holds = [b](std::size_t length, MapSize s) {
        return (b == 1 || b == 2) && s.width >= 1 && s.height >= 1
            && length == std::size_t(s.width) * std::size_t(s.height) * std::size_t(b);
    };
    // The tests below build on the map filling its present size, and on an entry size of 1 or 2.
    if (!holds(map.size(), size))
        return false;
    struct Fits {
        const MapChange &change;
        const ByteBuffer &map;
        MapSize size;
        decltype(holds) &holdsSize;

        bool operator()(std::monostate) const { return true; }
        // The bytes stay as they are, so they have to fill the other size as well.
        bool operator()(const ReshapedMap &) const { return holdsSize(map.size(), change.otherSize); }
        bool operator()(const ChangedRanges &r) const
        {
            std::size_t total = 0;
            for (const ByteRange &range : r.ranges) {
                if (std::size_t(range.offset) + range.length > map.size())
                    return false;
                total += range.length;
            }
            // The swap walks the kept bytes by the range lengths, so the sums must match exactly.
            return holdsSize(map.size(), change.otherSize) && total == r.bytes.size();
        }
        bool operator()(const ChangedPalettes &p) const
        {
            return change.bytesPerEntry == 2 && holdsSize(map.size(), change.otherSize)
                && p.palettes.size() == (map.size() / 2 + 1) / 2;
        }
        bool operator()(const ResizedMap &r) const
        {
            // Going forward, removed is written afresh, so its present content does not matter.
            if (!change.mapIsPastStep)
                return size == r.from && holdsSize(map.size(), r.from);
            const std::size_t row = std::size_t(r.from.width) * std::size_t(change.bytesPerEntry);
            // The min keeps the unsigned subtraction at 0 when the map grew wider. For 32x32 to
            // 30x20 with 2-byte entries, row is 64, cutRow 4, keptRows 20 and cutRows 12, so
            // removed must hold 80 bytes of right columns and 768 of bottom rows.
            const std::size_t cutRow = row - std::min(row, std::size_t(r.to.width) * std::size_t(change.bytesPerEntry));
            const std::size_t keptRows = std::size_t(std::min(r.from.height, r.to.height));
            const std::size_t cutRows = std::size_t(r.from.height) - keptRows;
            return holdsSize(map.size(), r.to) && change.otherSize == r.from
                && r.removed.rightColumns.size() == cutRow * keptRows && r.removed.bottomRows.size() == row * cutRows;
        }
        bool operator()(const ShiftedMap &) const { return size == change.otherSize; }
        bool operator()(const WholeMap &w) const { return holdsSize(w.bytes.size(), change.otherSize); }
    };
    return std::visit(Fits{change, map, size, holds}, change.record);
}

// Counts capacity, not size, as that is the memory really held. The MapChange object itself is not
// included. The figure can change with a swap, as a resize frees or refills its cut entries.
std::size_t HeldBytes(const MapChange &change)
{
    struct Held {
        std::size_t operator()(std::monostate) const { return 0; }
        std::size_t operator()(const ReshapedMap &) const { return 0; }
        std::size_t operator()(const ChangedRanges &r) const
        {
            return r.ranges.capacity() * sizeof(ByteRange) + r.bytes.capacity();
        }
        std::size_t operator()(const ChangedPalettes &p) const { return p.palettes.capacity(); }
        std::size_t operator()(const ResizedMap &r) const
        {
            return r.removed.rightColumns.capacity() + r.removed.bottomRows.capacity();
        }
        std::size_t operator()(const ShiftedMap &) const { return 0; }
        std::size_t operator()(const WholeMap &w) const { return w.bytes.capacity(); }
    };
    return std::visit(Held{}, change.record);
}

// The pointer leads into the change itself and is valid only while that record stays in place.
// Null means the record is of another kind, not that nothing changed. A swap exchanges the bytes
// but leaves the ranges alone, so the list holds for undo and redo alike.
const std::vector<ByteRange> *ChangedByteRanges(const MapChange &change)
{
    const auto *ranges = std::get_if<ChangedRanges>(&change.record);
    return ranges ? &ranges->ranges : nullptr;
}
