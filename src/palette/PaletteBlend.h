#pragma once
// The palette map's blend loop, in a plain build and an AVX2 build (see mapview/SimdBuild.h). It
// works on raw scanlines and includes nothing of Qt, so that the AVX2 build compiles no code that
// the rest of the program could share.
#include "mapview/SimdBuild.h"

#include <cstddef>
#include <cstdint>

// A cell's side in pixels, and one row of a cell in bytes (4 a pixel).
constexpr int kBlendCellSide = 8;
constexpr int kBlendCellRowBytes = kBlendCellSide * 4;

// One row of cells to blend: the eight scanlines of columns cells side by side.
struct PaletteBlendRow {
    unsigned char *to = nullptr;       // the palette map's top-left pixel of the first cell
    std::ptrdiff_t toStride = 0;
    const unsigned char *tile = nullptr; // the map view's top-left pixel of the first cell
    std::ptrdiff_t tileStride = 0;
    // For every cell its swatch, weighed: [y][x * 4 + channel] is the swatch byte times the
    // swatch weight, plus 128.
    const std::uint16_t *const *weighedSwatch = nullptr;
    int columns = 0;
    std::uint16_t tileWeight = 0; // 255 minus the swatch weight
};

// Every byte of every cell becomes (weighed swatch + tile * tileWeight - 1) div 255, the blend
// rounded to the nearest, with the alpha byte of each pixel stored as 0xFF. The palette map and
// the map view must not overlap.
using PaletteBlendFunction = void (*)(const PaletteBlendRow &row);

void BlendPaletteRowPlain(const PaletteBlendRow &row);
void BlendPaletteRowAvx2(const PaletteBlendRow &row);

// The build of the loop for build; the plain one where the AVX2 build is not part of the program.
PaletteBlendFunction PaletteBlendFor(SimdBuild build);
