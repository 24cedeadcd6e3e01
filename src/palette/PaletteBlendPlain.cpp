// The plain build of the palette map's blend, for any processor of the target: a loop the
// compiler turns into vector code of the target's baseline. And the choice of build.
#include "palette/PaletteBlend.h"

#include <bit>
#include <cstdint>

namespace {

// 0xFF on the alpha byte of each pixel of a cell row, wherever the machine keeps that byte.
struct CellRowAlpha {
    unsigned char bytes[kBlendCellRowBytes] = {};
};

constexpr CellRowAlpha MakeCellRowAlpha()
{
    constexpr int alphaByte = std::endian::native == std::endian::little ? 3 : 0;
    CellRowAlpha alpha;
    for (int x = 0; x < kBlendCellSide; ++x)
        alpha.bytes[4 * x + alphaByte] = 0xFF;
    return alpha;
}

constexpr CellRowAlpha kCellRowAlpha = MakeCellRowAlpha();

// One row of a cell, byte by byte, so the channel order of the pixels does not matter. With
// x = swatch * w + tile * (255 - w) + 127, at most 65152, ((x + 1) * 257) >> 16 is exactly
// x div 255 (it holds for every x up to 65152), and x + 1 fits 16 bits: the compiler makes
// vector code of 16-bit multiplications, the last one keeping the high half. Alpha is set opaque
// whatever the tile map held there, as Format_RGB32 requires.
inline void BlendCellRow(unsigned char *__restrict to, const unsigned char *__restrict tile,
                         const std::uint16_t *__restrict weighedSwatch, std::uint16_t tileWeight)
{
    const unsigned char *__restrict alpha = kCellRowAlpha.bytes;
    for (int i = 0; i < kBlendCellRowBytes; ++i) {
        const auto x1 = std::uint16_t(std::uint16_t(tile[i]) * tileWeight + weighedSwatch[i]);
        to[i] = static_cast<unsigned char>(std::uint16_t((std::uint32_t(x1) * 257u) >> 16)
                                           | alpha[i]);
    }
}

} // namespace

void BlendPaletteRowPlain(const PaletteBlendRow &job)
{
    // A copy of its own, which the pixel stores cannot reach, so nothing is read again for every
    // cell.
    const PaletteBlendRow row = job;
    for (int dy = 0; dy < kBlendCellSide; ++dy) {
        unsigned char *to = row.to + dy * row.toStride;
        const unsigned char *tile = row.tile + dy * row.tileStride;
        const int swatchRow = dy * kBlendCellRowBytes;
        for (int c = 0; c < row.columns;
             ++c, to += kBlendCellRowBytes, tile += kBlendCellRowBytes)
            BlendCellRow(to, tile, row.weighedSwatch[c] + swatchRow, row.tileWeight);
    }
}

PaletteBlendFunction PaletteBlendFor(SimdBuild build)
{
#ifdef ORVEL_AVX2_BUILD
    if (build == SimdBuild::Avx2 && SimdBuildAvailable(SimdBuild::Avx2))
        return BlendPaletteRowAvx2;
#else
    (void)build;
#endif
    return BlendPaletteRowPlain;
}
