// The places of a tile set's tiles and the blocks that fit on them.
#include "tileset/TileGrid.h"

#include <algorithm>

TileGrid TileGrid::Of(const TileSet &tiles)
{
    TileGrid grid{tiles.tilesPerRow(), tiles.tileRows(), 0};
    // A negative row count is taken as 0, because std::clamp needs an upper bound no lower than
    // its lower one.
    grid.tileCount = std::clamp<qint64>(tiles.tileCount, 0, qint64(grid.columns) * std::max(grid.rows, 0));
    return grid;
}

int TileGrid::lastRowTiles() const
{
    if (isEmpty())
        return 0;
    // With 20 tiles in 3 rows of 8, 20 - 2 x 8 = 4 are left for the last row.
    return int(std::clamp<qint64>(tileCount - qint64(rows - 1) * columns, 0, columns));
}

bool HoldsTile(const TileGrid &grid, int column, int row)
{
    // The column is checked against the edge first; otherwise column 8 of row 0 in an 8-column
    // grid would pass as tile 8, which lies in row 1.
    return column >= 0 && column < grid.columns && row >= 0 && row < grid.rows
        && qint64(row) * grid.columns + column < grid.tileCount;
}

bool BlockFitsGrid(const TileGrid &grid, int width, int height)
{
    if (grid.isEmpty() || width < 1 || height < 1 || width > grid.columns || height > grid.rows)
        return false;
    return height < grid.rows || width <= grid.lastRowTiles();
}

QSize FitBlockToGrid(const TileGrid &grid, int width, int height)
{
    if (grid.isEmpty())
        return QSize(1, 1);
    width = std::clamp(width, 1, grid.columns);
    height = std::clamp(height, 1, grid.rows);
    // After the clamps this fails only for a block of full height that is wider than the last
    // row's tiles.
    if (!BlockFitsGrid(grid, width, height)) {
        if (grid.rows > 1)
            height = grid.rows - 1;
        else
            width = grid.lastRowTiles();
    }
    return QSize(width, height);
}

bool PlaceBlockInGrid(const TileGrid &grid, int width, int height, int &column, int &row)
{
    if (!HoldsTile(grid, column, row))
        return false;
    // Noted before the clamp below changes row.
    const bool pressedInLastRow = row == grid.rows - 1;
    column = std::clamp(column, 0, std::max(0, grid.columns - width));
    row = std::clamp(row, 0, std::max(0, grid.rows - height));

    const int lastRowTiles = grid.lastRowTiles();
    if (row + height < grid.rows || column + width <= lastRowTiles)
        return true;
    // The block's bottom row is the last row, and it reaches past the last tile.
    const bool canMoveUp = height < grid.rows;
    const bool canMoveLeft = width <= lastRowTiles;
    // Take 20 tiles in 3 rows of 8 and a 2 x 2 block. A press on (3, 2) moves it left to (2, 1); a
    // press on (5, 1) moves it up to (5, 0). Both still cover the pressed tile.
    const bool moveUp = pressedInLastRow ? !canMoveLeft : canMoveUp || !canMoveLeft;
    if (moveUp)
        row = std::max(0, grid.rows - 1 - height);
    else
        column = std::max(0, lastRowTiles - width);
    return true;
}
