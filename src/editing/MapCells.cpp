// Clipping and placing rectangles of cells on a map.
#include "editing/MapCells.h"

#include <algorithm>

QRect CellsInMap(QRect cells, MapSize size)
{
    return cells.intersected(QRect(0, 0, std::max(0, size.width), std::max(0, size.height)));
}

bool MapHoldsSize(const ByteBuffer &map, MapSize size, ColourMode mode)
{
    return size.width >= 1 && size.height >= 1
        && map.size() == std::size_t(size.width) * std::size_t(size.height) * std::size_t(BytesPerEntry(mode));
}

std::optional<QPoint> ClampBlockCell(QPoint cell, QSize block, MapSize size)
{
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= size.width || cell.y() >= size.height)
        return std::nullopt;
    return QPoint(std::clamp(cell.x(), 0, std::max(0, size.width - block.width())),
                  std::clamp(cell.y(), 0, std::max(0, size.height - block.height())));
}
