// Turning the brush's selection and settings into the entries it paints.
#include "editing/BrushEntries.h"

#include "mapdata/MapEntry.h"

#include <algorithm>

MapBlock BrushEntries(const BlockBrush &brush)
{
    MapBlock block;
    block.width = std::max(1, brush.width);
    block.height = std::max(1, brush.height);
    block.bytesPerEntry = BytesPerEntry(brush.mode);
    block.bytes.resize(std::size_t(block.width) * std::size_t(block.height) * std::size_t(block.bytesPerEntry));
    const bool sixteen = HasSixteenBitEntries(brush.mode);
    const bool mirrorH = HasFlips(brush.mode) && brush.mirrorBlockH;
    const bool mirrorV = HasFlips(brush.mode) && brush.mirrorBlockV;
    for (int j = 0; j < block.height; ++j)
        for (int i = 0; i < block.width; ++i) {
            const int g = mirrorH ? block.width - 1 - i : i;
            const int e = mirrorV ? block.height - 1 - j : j;
            const int tile = brush.baseTile + e * brush.tilesPerRow + g;
            const std::uint16_t value = sixteen
                ? std::uint16_t((brush.entryFlagBits & ~kTileMask) | (tile & kTileMask))
                : std::uint16_t(tile);
            WriteEntry(block.bytes, std::size_t(j) * std::size_t(block.width) + std::size_t(i), value, brush.mode);
        }
    return block;
}
