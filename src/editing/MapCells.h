#pragma once
// Rectangles of map cells, and what an editing command reports back to the window: the cells it
// wrote, to be drawn again, and whether the map changed at all (a command that changed nothing is
// no step of the history).
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapChange.h"
#include "mapdata/MapSize.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

struct MapEdit {
    QRect cells;          // the cells written; empty when none was
    bool changed = false; // whether any entry now differs from before
};

// The cells clipped to the map's width x height.
QRect CellsInMap(QRect cells, MapSize size);

// Whether map holds size's entries of the mode: what every editing function asks first, so that
// a map whose buffer and size disagree is never written.
bool MapHoldsSize(const ByteBuffer &map, MapSize size, ColourMode mode);

// Where a block of block's size goes when the pointer is over cell: nowhere when the cell is
// outside the map; otherwise moved left and up as far as the block needs to end inside the map,
// never past cell 0, as the brush is. A block larger than the map starts at 0 and is cut off at
// the far edges.
std::optional<QPoint> ClampBlockCell(QPoint cell, QSize block, MapSize size);

// The map's bytes under the cells (clipped to the map) in entries of bytesPerEntry bytes: one range
// a row, top to bottom. What a step that writes only those cells keeps of the map before it.
std::vector<ByteRange> CellRowRanges(QRect cells, MapSize size, int bytesPerEntry);
