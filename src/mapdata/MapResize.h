#pragma once
// Resizing a map with its content kept: columns come and go at the right edge, rows at the bottom,
// new cells are entry 0 (tile 0, no mirror, palette 0) and every kept entry stays in its cell.
#include "mapdata/ByteBuffer.h"
#include "mapdata/MapSize.h"

// What a resize took out of the old map: enough, with the resized map, to put the old one back.
struct ResizeRemoved {
    // For each row that stays, top to bottom: its entries from the new width up to the old one.
    ByteBuffer rightColumns;
    // The rows below the new height, top to bottom, each at the old width.
    ByteBuffer bottomRows;
};

// The map's bytes at the new size, built in one pass over the old bytes. `from` must be the size
// that `map` holds (width x height x bytesPerEntry bytes), both sizes at least 1 x 1 and
// bytesPerEntry 1 or 2; anything else throws std::invalid_argument before any work is done.
// When `removed` is given it receives the entries that the resize dropped.
ByteBuffer ResizeMapData(const ByteBuffer &map, MapSize from, MapSize to, int bytesPerEntry,
                         ResizeRemoved *removed = nullptr);

// The inverse of ResizeMapData: the map at `original` size again, from the map resized to
// `resized` and what that resize removed. Cells the resize added are dropped; every other entry
// goes back to its cell. The arguments must be those of a resize from `original` to `resized`
// (the buffer and both parts of `removed` of the lengths that resize gives); anything else throws
// std::invalid_argument before any work is done.
ByteBuffer RestoreResizedMap(const ByteBuffer &map, MapSize resized, MapSize original,
                             int bytesPerEntry, const ResizeRemoved &removed);
