#pragma once
// Console tile data made for the tests: every tile's first pixels spell its own number, so a tile
// put in the wrong place shows up, and the rest is a pattern of every colour number. Packed as
// video memory holds it, byte by byte with plain loops, so that no test checks the editor's
// decoder with itself.
#include "mapdata/ByteBuffer.h"

#include <QRgb>

namespace testsupport {

// The colour number of pixel (x, y) of tile `tile`, for 4 or 8 bits a pixel.
inline int TileDataNumber(int tile, int x, int y, int bits)
{
    const int mask = (1 << bits) - 1;
    if (y == 0 && x * bits < 12)
        return (tile >> (x * bits)) & mask; // the tile's number, low digits first
    return (x * 3 + y * 29 + tile) & mask;
}

// The tile data of tiles 0 to count - 1: 32 bytes a 4-bit tile, two pixels a byte with the left
// one in the low nibble; 64 bytes an 8-bit tile, one a pixel; both row by row from the top.
inline ByteBuffer TileDataBytes(int count, int bits)
{
    ByteBuffer bytes;
    for (int t = 0; t < count; ++t)
        for (int y = 0; y < 8; ++y) {
            if (bits == 8) {
                for (int x = 0; x < 8; ++x)
                    bytes.push_back(std::uint8_t(TileDataNumber(t, x, y, 8)));
            } else {
                for (int x = 0; x < 8; x += 2)
                    bytes.push_back(std::uint8_t(TileDataNumber(t, x, y, 4) | TileDataNumber(t, x + 1, y, 4) << 4));
            }
        }
    return bytes;
}

// The grey a colour number shows while the tile set has no palette: the depth's numbers spread
// over the whole range, black to white.
inline QRgb TileDataGrey(int number, int bits)
{
    const int level = bits == 4 ? number * 17 : number;
    return qRgb(level, level, level);
}

} // namespace testsupport
