#pragma once
// The map view's drawing loop, in a plain build and an AVX2 build (see SimdBuild.h). It works on
// raw scanlines and includes nothing of Qt, so that the AVX2 build compiles no code that the rest
// of the program could share.
#include "mapview/SimdBuild.h"

#include <cstddef>
#include <cstdint>

// A cell's side in pixels, and one row of a cell in bytes (4 a pixel).
constexpr int kDrawCellSide = 8;
constexpr std::ptrdiff_t kDrawCellRowBytes = kDrawCellSide * 4;
// The tile number bits of a 16-bit entry, and the shift of its mirror bits (horizontal, then
// vertical).
constexpr unsigned kDrawTileMask = 0x3FF;
constexpr int kDrawFlipShift = 10;
// The values of a 16-bit entry's top six bits: its two mirror bits, then its four palette bits.
constexpr int kDrawEntryFlagValues = 64;

// Where one tile's pixels are read from: a tile of the tile set, or the empty cell.
struct TileSource {
    const unsigned char *origin;
    std::ptrdiff_t stride;
};

// A run of entries to draw into the map view.
struct MapDrawRun {
    unsigned char *bits = nullptr; // the view's top-left pixel
    std::ptrdiff_t stride = 0;
    int columns = 0;                     // whole cells across the view; at least 1
    const TileSource *sources = nullptr; // one for each tile number an entry can hold
    // Set when each cell's pixels depend on its entry's mirror and palette bits as well (the
    // console's colours): for each value of a 16-bit entry's top six bits, the table of sources
    // its tile is taken from; one-byte entries take the first table. sources is not read then.
    const TileSource *const *sourcesByFlags = nullptr;
    const std::uint8_t *entries = nullptr;
    bool wide = false; // 16-bit entries; else one byte, the tile number, an entry
    std::size_t first = 0;
    std::size_t end = 0;
    // Drawing stops at a 16-bit entry whose tile number is above this.
    long long highestTile = kDrawTileMask;
};

// Draws entries first to end - 1 of the run, entry i into cell (i mod columns, i div columns),
// 16-bit entries mirrored by their bits. Returns the number of the first 16-bit entry whose tile
// number is above highestTile, which is left undrawn, or end when there is none.
using MapDrawFunction = std::size_t (*)(const MapDrawRun &run);

std::size_t DrawMapEntriesPlain(const MapDrawRun &run);
std::size_t DrawMapEntriesAvx2(const MapDrawRun &run);

// The build of the loop for build; the plain one where the AVX2 build is not part of the program.
MapDrawFunction MapDrawFor(SimdBuild build);
