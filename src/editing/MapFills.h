#pragma once
// Filling parts of a map with the brush: the region of like cells around a pressed one, and a
// rectangle. The brush's block is repeated over them from the pressed cell or the rectangle's
// top-left, so every cell gets the entry it would get were the block stamped side by side from
// there. Neither recurses: a region can be every cell of the largest map.
#include "editing/MapBlock.h"
#include "editing/MapCells.h"

#include <cstdint>
#include <vector>

enum class FloodMatch {
    WholeEntry, // cells whose entry equals the pressed cell's in every bit
    TileNumber, // cells naming the same tile, whatever their flips and palette
};

struct FloodRegion {
    std::vector<std::uint8_t> cells; // one per map cell, row by row: 1 inside the region
    QRect bounds;                    // the smallest rectangle holding the region
    std::size_t count = 0;           // cells in the region
};

// The 4-connected cells (left, right, up, down) that match the pressed cell, the pressed cell
// among them. In 8BPP the entry is the tile number, so both matches agree. A cell outside the
// map, or a map that does not hold its size, has an empty region.
FloodRegion FindFloodRegion(const ByteBuffer &map, MapSize size, ColourMode mode, QPoint pressed, FloodMatch match);

// Fills the region with the brush (a block of the map's entries), repeated from the pressed cell:
// cell (x, y) gets the brush's entry ((x - pressed x) mod width, (y - pressed y) mod height),
// taken never negative. The region is found before any cell is written, so a brush that matches
// the region fills it once. Nothing is written when the brush is invalid or of other entries.
MapEdit FloodFill(ByteBuffer &map, MapSize size, ColourMode mode, QPoint pressed, FloodMatch match,
                  const MapBlock &brush);

// Fills the cells (clipped to the map) with the brush repeated from the rectangle's top-left.
MapEdit RectangleFill(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells, const MapBlock &brush);
