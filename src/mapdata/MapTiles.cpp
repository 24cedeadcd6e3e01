// The tiles a map names, and the entries whose tile the tile set lacks.
#include "mapdata/MapTiles.h"

#include "mapdata/MapEntry.h"

#include <algorithm>

// Division rounds down, so a trailing byte that makes no whole entry is not read. The mask drops
// the flip and palette bits, which would otherwise inflate the number.
int HighestTileNumber(const ByteBuffer &map, ColourMode mode)
{
    const std::size_t entries = map.size() / std::size_t(BytesPerEntry(mode));
    int highest = -1;
    for (std::size_t n = 0; n < entries; ++n)
        highest = std::max(highest, int(ReadEntry(map, n, mode) & kTileMask));
    return highest;
}

TileSetFit CheckTileSetFitsMap(const ByteBuffer &map, ColourMode mode, qint64 currentCount,
                               qint64 newCount)
{
    const std::size_t entries = map.size() / std::size_t(BytesPerEntry(mode));
    int highest = -1;
    // Starts at -1, below tile 0, so a map that shows nothing passes the first test below even
    // when newCount is 0.
    int highestShown = -1; // the highest the current tile set has a picture for
    for (std::size_t n = 0; n < entries; ++n) {
        const int tile = ReadEntry(map, n, mode) & kTileMask;
        highest = std::max(highest, tile);
        if (tile < currentCount)
            highestShown = std::max(highestShown, tile);
    }
    TileSetFit fit;
    // The two limits differ by one. A tile shown now must stay below newCount: tile 99 needs 100
    // tiles. One not shown may equal newCount, as that is only drawn blank: with newCount 100,
    // tile 100 fits and 101 does not.
    if (highestShown >= newCount) {
        fit.fits = false;
        fit.highestTile = highestShown;
    } else if (HasSixteenBitEntries(mode) && highest > newCount) {
        fit.fits = false;
        fit.highestTile = highest;
    }
    return fit;
}

namespace {
// The entry's tile is one the renderer asks about.
bool beyond(std::uint16_t entry, qint64 tileCount)
{
    return (entry & kTileMask) > tileCount;
}
} // namespace

bool NamesTilesBeyond(const ByteBuffer &map, ColourMode mode, qint64 tileCount)
{
    if (!HasSixteenBitEntries(mode))
        return false;
    const std::size_t entries = map.size() / 2;
    for (std::size_t n = 0; n < entries; ++n)
        if (beyond(ReadEntry(map, n, mode), tileCount))
            return true;
    return false;
}

// Works in place and keeps the map's length. For a tileCount of 0 or more, tile 0 is never beyond
// it, so NamesTilesBeyond is false afterwards.
std::size_t ReplaceTilesBeyond(ByteBuffer &map, ColourMode mode, qint64 tileCount)
{
    if (!HasSixteenBitEntries(mode))
        return 0;
    const std::size_t entries = map.size() / 2;
    std::size_t replaced = 0;
    for (std::size_t n = 0; n < entries; ++n)
        if (beyond(ReadEntry(map, n, mode), tileCount)) {
            WriteEntry(map, n, 0, mode);
            ++replaced;
        }
    return replaced;
}
