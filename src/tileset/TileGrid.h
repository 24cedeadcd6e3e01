#pragma once
// The places of a tile set's tiles, row by row, and where a block of them may lie. A picture fills
// every place; tile data laid out in rows may leave the last row part-empty, and a block must
// never take one of those empty places, as it must never reach past the tile set's edge.
#include "tileset/TileSet.h"

#include <QSize>
#include <QtGlobal>

struct TileGrid {
    int columns = 0;
    int rows = 0;
    qint64 tileCount = 0; // the first tileCount places hold tiles, at most columns x rows

    static TileGrid Of(const TileSet &tiles);
    bool isEmpty() const { return columns < 1 || rows < 1 || tileCount < 1; }
    // The tiles of the last row: columns when it is full.
    int lastRowTiles() const;
};

// Whether the place at (column, row) holds a tile.
bool HoldsTile(const TileGrid &grid, int column, int row);

// Whether a block of width x height tiles lies wholly on tiles somewhere in the grid: no wider or
// taller than the grid, and where it needs every row, no wider than the last row's tiles.
bool BlockFitsGrid(const TileGrid &grid, int width, int height);

// A block of width x height tiles cut down to one that fits: to the grid's width and height first;
// then, where it still needs the part-empty last row, it loses that row, or in a grid of one row
// it is cut to the row's tiles. 1 x 1 for an empty grid.
QSize FitBlockToGrid(const TileGrid &grid, int width, int height);

// Where a press on the place (column, row) puts a block of width x height tiles that fits the
// grid: false, nothing changed, when the place holds no tile. Otherwise the block is moved left
// and up as far as it must to end inside the grid; one that then reaches past the last tile is
// moved left to end at it where the pressed tile is in the last row (up otherwise), so that it
// keeps the pressed tile, and the other way where that one is impossible.
bool PlaceBlockInGrid(const TileGrid &grid, int width, int height, int &column, int &row);
