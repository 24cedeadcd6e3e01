// Stamping a block and filling the map: entries and pixels together.
#include "mapview/BlockStamp.h"

#include "mapdata/MapEntry.h"
#include "mapview/TileDrawing.h"

#include <cstring>

namespace {
// In 8BPP WriteEntry keeps the low byte, which is the whole entry there.
std::uint16_t EntryValue(const BlockBrush &brush, int tile)
{
    if (!HasSixteenBitEntries(brush.mode))
        return static_cast<std::uint16_t>(tile);
    // Masking both halves keeps a tile number past the mask from changing the flip or palette
    // bits; it wraps within the mask instead.
    return static_cast<std::uint16_t>((brush.entryFlagBits & ~kTileMask) | (tile & kTileMask));
}
} // namespace

std::uint16_t BrushEntryAt(const BlockBrush &brush, int i, int j)
{
    const bool flips = HasFlips(brush.mode);
    // The tile whose pixels the brush's picture shows at (i, j).
    const int g = flips && brush.mirrorBlockH ? brush.width - 1 - i : i;
    const int e = flips && brush.mirrorBlockV ? brush.height - 1 - j : j;
    // For baseTile 10, tilesPerRow 32 and a 2x2 block mirrored horizontally, cell (0, 1) has g = 1
    // and e = 1, giving tile 10 + 32 + 1 = 43.
    return EntryValue(brush, brush.baseTile + e * brush.tilesPerRow + g);
}

void StampBlock(const BlockBrush &brush, ByteBuffer &mapData, QImage &mapPicture, int column,
                int row)
{
    const int mapWidth = mapPicture.width() / kTileSize;
    const int mapHeight = mapPicture.height() / kTileSize;
    for (int j = 0; j < brush.height; ++j) {
        const int r = row + j;
        if (r < 0 || r >= mapHeight)
            continue;
        for (int i = 0; i < brush.width; ++i) {
            const int c = column + i;
            // Without this test a column equal to mapWidth would put its entry into the first cell
            // of the next row, because the entry index is linear.
            if (c < 0 || c >= mapWidth)
                continue;
            CopyTile(mapPicture, kTileSize * c, kTileSize * r, brush.picture, kTileSize * i,
                     kTileSize * j, 0);
            WriteEntry(mapData, std::size_t(r) * mapWidth + c, BrushEntryAt(brush, i, j), brush.mode);
        }
    }
}

void FillWithOneTile(const BlockBrush &brush, ByteBuffer &mapData, QImage &mapPicture)
{
    const int mapWidth = mapPicture.width() / kTileSize;
    const int mapHeight = mapPicture.height() / kTileSize;
    if (mapWidth <= 0 || mapHeight <= 0)
        return;

    const std::size_t cells = std::size_t(mapWidth) * mapHeight;
    const std::uint16_t value = EntryValue(brush, brush.baseTile);
    // The condition does the writing: the fill ends at the first entry WriteEntry turns down, so a
    // short buffer is filled only as far as it reaches.
    for (std::size_t n = 0; n < cells && WriteEntry(mapData, n, value, brush.mode); ++n) {
    }

    // One strip of cells, then whole rows copied from it.
    if (mapPicture.depth() != 32)
        return;
    for (int c = 0; c < mapWidth; ++c)
        CopyTile(mapPicture, kTileSize * c, 0, brush.picture, 0, 0, 0);
    const std::size_t rowBytes = std::size_t(kTileSize) * mapWidth * sizeof(std::uint32_t);
    for (int y = kTileSize; y < kTileSize * mapHeight; ++y)
        std::memcpy(mapPicture.scanLine(y), mapPicture.constScanLine(y % kTileSize), rowBytes);
}
