#pragma once
// The commands on a rectangle of map cells: pasting a block, deleting, moving and flipping the
// selection. Each writes the map's bytes only, and tells the cells it wrote and whether anything
// changed. A map that does not hold its size is left alone.
#include "editing/MapBlock.h"
#include "editing/MapCells.h"

#include <Qt>

// Places the block (of the map's entries: see FitBlockToMap) with its top-left at cell, clamped
// as ClampBlockCell places it. Nothing is written when cell is outside the map or the block is
// invalid or of other entries.
MapEdit PasteBlock(ByteBuffer &map, MapSize size, ColourMode mode, const MapBlock &block, QPoint cell);

// The cells, clipped to the map, become entry 0: tile 0, unflipped, palette 0.
MapEdit DeleteCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells);

struct MovedCells {
    MapEdit edit;   // the cells left and the cells reached
    QRect selection; // where the selection is now
};

// Moves the entries of the selection (clipped to the map) by offset cells: they go along, and the
// cells they leave become entry 0. The offset is held so that the selection stays inside the map.
MovedCells MoveCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect selection, QPoint offset);

// Mirrors the cells (clipped to the map) as one picture: horizontally the entries of each row
// change places end for end and each one's horizontal flip bit toggles; vertically the rows change
// places and each vertical flip bit toggles. Mirroring twice gives the map back. 8BPP entries
// have no flip bits, and are left alone.
MapEdit FlipCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells, Qt::Orientation orientation);
