#pragma once
// The entries the brush paints, as a block: what the fills repeat over the cells they cover.
#include "editing/MapBlock.h"
#include "mapview/BlockStamp.h"

// The block of entries a stamp of the brush writes, cell (i, j) of the block being the entry
// StampBlock gives the map's cell (column + i, row + j): the tile of the selection those pixels
// show (the selection mirrored as a whole has its tiles in reverse order too), with the brush's
// flips and palette. 8BPP entries are the tile number alone.
MapBlock BrushEntries(const BlockBrush &brush);
