#pragma once
// A rectangle of map entries lifted out of a map: what Copy puts on the clipboard and Paste puts
// back. Its bytes are laid out as a map buffer of its own size, so rows move with one copy each.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"

#include <QRect>
#include <QtGlobal>
#include <cstdint>

struct MapBlock {
    int width = 0;
    int height = 0;
    int bytesPerEntry = 2; // 2: 16-bit entries, little-endian; 1: 8BPP entries
    ByteBuffer bytes;      // width x height entries, row by row

    // Sides of at least 1, entries of 1 or 2 bytes, and the bytes of exactly that many entries.
    bool isValid() const;
    // Entry (column, row); 0 outside the block.
    std::uint16_t entry(int column, int row) const;

    friend bool operator==(const MapBlock &, const MapBlock &) = default;
};

// The entries of the cells, clipped to the map, as a block of the mode's entries. A rectangle
// wholly outside the map, or a map that does not hold its size, gives an empty block (sides 0).
MapBlock CopyMapBlock(const ByteBuffer &map, MapSize size, ColourMode mode, QRect cells);

// The tile number an entry of the block names: the low ten bits of a 16-bit entry, the whole of
// an 8BPP one.
int BlockEntryTile(const MapBlock &block, int column, int row);

// The first tile number, row by row, that is at or past tileCount, or -1 when the tile set has
// every tile the block names. It reads the block as it came, so that a 16-bit tile number above
// 255 is still seen before the block is made into 8BPP entries.
int FirstTileBeyond(const MapBlock &block, qint64 tileCount);

// The block in the entries of the mode. 16-bit entries become 8BPP ones as their tile number (the
// low byte of it: FitBlockToMap has refused any larger tile by then, an 8BPP tile set holding
// at most 256 tiles). 8BPP entries become 16-bit ones as the tile, unflipped, in palette 0. A
// block already of the mode's entries is given back as it is.
MapBlock BlockInMode(const MapBlock &block, ColourMode mode);

struct BlockFit {
    MapBlock block;       // in the map's entries; empty when refused
    int refusedTile = -1; // the tile the tile set lacks, or -1

    bool fits() const { return refusedTile < 0; }
};

// The block made ready to paste into a map of the mode under a tile set of tileCount tiles: the
// tile check first, then the entries made the mode's.
BlockFit FitBlockToMap(const MapBlock &block, ColourMode mode, qint64 tileCount);
