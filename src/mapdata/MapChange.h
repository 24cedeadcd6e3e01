#pragma once
// What one editing step did to a map, kept as the smallest record that turns the map into the
// state on the other side of the step: the bytes of the ranges a stroke changed, the palettes of
// a palette-wide change, what a resize cut off, the direction of a shift, or, where nothing
// smaller serves, the other state's whole buffer. Swapping the record with the map moves the map
// across the step and leaves the record holding the way back, so a record never holds both states.
#include "mapdata/ByteBuffer.h"
#include "mapdata/MapResize.h"
#include "mapdata/MapSize.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// A run of bytes of the map, as an offset and a length.
struct ByteRange {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The map has the same bytes in another shape.
struct ReshapedMap {};
// The other state's bytes of each range, back to back in range order. The shape may differ too
// (a raw map of the same length shown in another size).
struct ChangedRanges {
    std::vector<ByteRange> ranges;
    ByteBuffer bytes;
};
// Only the palette bits of 2-byte entries differ: the other state's palettes, two to a byte (entry
// 2k in the low four bits of byte k, entry 2k + 1 in the high four).
struct ChangedPalettes {
    ByteBuffer palettes;
};
// A keep-content resize from `from` to `to`. While the map is past the step, `removed` holds what
// the resize cut off; before it, nothing (the resize gives it again).
struct ResizedMap {
    MapSize from;
    MapSize to;
    ResizeRemoved removed;
};
// A shift by one cell with wrap-around: it loses nothing, so the direction is all there is to keep.
struct ShiftedMap {
    int direction = 0;
};
// The other state's whole buffer.
struct WholeMap {
    ByteBuffer bytes;
};

using MapChangeRecord =
    std::variant<std::monostate, ReshapedMap, ChangedRanges, ChangedPalettes, ResizedMap, ShiftedMap, WholeMap>;

struct MapChange {
    MapChangeRecord record;
    // The size of the state on the other side of the step.
    MapSize otherSize;
    int bytesPerEntry = 2;
    // True while the map is in the state after the step (as it is when the record is made).
    bool mapIsPastStep = true;

    bool isEmpty() const { return std::holds_alternative<std::monostate>(record); }
};

// What the action said it did, for records smaller than bytes. Each is checked against the bytes
// before it is used, so a wrong hint costs size, never exactness.
struct MapChangeHints {
    // The first keep-content resize of the step.
    std::optional<ResizedMap> resize;
    // The shift of the step, when it was one.
    std::optional<int> shiftDirection;
};

// The record of a step that took the map from before (beforeSize) to after (afterSize): the
// smallest of the records that give before back exactly from after. Empty when the step changed
// neither bytes nor size. `before` is taken by value: a whole-map record keeps that very buffer.
// Both buffers must hold their sizes' entries of bytesPerEntry (1 or 2) bytes.
MapChange RecordMapChange(ByteBuffer before, MapSize beforeSize, const ByteBuffer &after, MapSize afterSize,
                          int bytesPerEntry, const MapChangeHints &hints = {});

// The bytes of the map in ranges (in order, not overlapping, inside the map): what a step that
// writes only there keeps of the map before it.
ChangedRanges TakeMapRanges(const ByteBuffer &map, std::vector<ByteRange> ranges);

// The record of a step that wrote the map (of size, which it kept) only inside the ranges that
// before holds, before as TakeMapRanges took it: the runs inside them that differ now, with their
// bytes from before. Empty when none differs. Bytes outside the ranges are not compared: the
// caller vouches that the step left them alone.
MapChange RecordRangesChange(const ChangedRanges &before, const ByteBuffer &after, MapSize size, int bytesPerEntry);

// Moves map (of size) across the step: from after to before when the map is past it, from before
// to after otherwise. The record then holds the way back.
void SwapMapChange(MapChange &change, ByteBuffer &map, MapSize &size);

// Whether the record can move this map across its step: the map holds size in the record's
// entries, and every part of the record fits it. A record swapped with any other map would write
// outside it or give a map of the wrong length.
bool CanSwapMapChange(const MapChange &change, const ByteBuffer &map, MapSize size);

// The bytes the record keeps in memory besides its own fixed fields.
std::size_t HeldBytes(const MapChange &change);

// The byte ranges a ChangedRanges record covers, or nothing for the other kinds: the only records
// whose cells can be drawn one by one.
const std::vector<ByteRange> *ChangedByteRanges(const MapChange &change);
