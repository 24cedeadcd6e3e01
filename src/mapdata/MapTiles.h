#pragma once
// Which tiles a map names, whether another tile set can take the place of the current one under
// it without changing a byte of the map or blanking a cell it draws, and the entries whose tile
// the tile set lacks.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QtGlobal>
#include <cstddef>

// The highest tile number the map's entries name; -1 for a map without entries.
int HighestTileNumber(const ByteBuffer &map, ColourMode mode);

struct TileSetFit {
    bool fits = true;
    int highestTile = -1; // when it does not fit: the tile the new tile set lacks
};

// A tile set of newCount tiles fits where one of currentCount is now when every tile the map
// names that the current one can show is in it too. A tile the current one cannot show either
// was drawn blank already and asks for nothing. With 16-bit entries the map renderer asks to
// replace an entry whose tile number is beyond the tile count, so no entry may lie beyond
// newCount there.
TileSetFit CheckTileSetFitsMap(const ByteBuffer &map, ColourMode mode, qint64 currentCount,
                               qint64 newCount);

// With 16-bit entries the map renderer asks before it replaces an entry whose tile number is
// beyond the tile count (a number equal to it is drawn blank). Whether the map has such an entry;
// never in 8BPP, whose entries are drawn as they are.
bool NamesTilesBeyond(const ByteBuffer &map, ColourMode mode, qint64 tileCount);
// Sets every such entry to 0 (tile 0, no flips, palette 0), as the renderer does once the user
// agreed; returns how many there were.
std::size_t ReplaceTilesBeyond(ByteBuffer &map, ColourMode mode, qint64 tileCount);
