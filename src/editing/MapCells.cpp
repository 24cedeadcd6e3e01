// Clipping and placing rectangles of cells on a map.
#include "editing/MapCells.h"

#include <algorithm>

QRect CellsInMap(QRect cells, MapSize size)
{
    // Negative sides are raised to 0 first, since QRect would otherwise normalise them into a
    // rectangle left of or above the map.
    return cells.intersected(QRect(0, 0, std::max(0, size.width), std::max(0, size.height)));
}

bool MapHoldsSize(const ByteBuffer &map, MapSize size, ColourMode mode)
{
    // The sides are tested before the casts, so a negative one never turns into a huge size_t.
    return size.width >= 1 && size.height >= 1
        && map.size() == std::size_t(size.width) * std::size_t(size.height) * std::size_t(BytesPerEntry(mode));
}

std::optional<QPoint> ClampBlockCell(QPoint cell, QSize block, MapSize size)
{
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= size.width || cell.y() >= size.height)
        return std::nullopt;
    // On a map 10 wide, a block of 4 pointed at column 8 starts at 6. The inner max keeps the
    // upper bound from falling below 0, which std::clamp does not allow.
    return QPoint(std::clamp(cell.x(), 0, std::max(0, size.width - block.width())),
                  std::clamp(cell.y(), 0, std::max(0, size.height - block.height())));
}

std::vector<ByteRange> CellRowRanges(QRect cells, MapSize size, int bytesPerEntry)
{
    const QRect inMap = CellsInMap(cells, size);
    std::vector<ByteRange> ranges;
    if (inMap.isEmpty())
        return ranges;
    ranges.reserve(std::size_t(inMap.height()));
    const std::size_t b = std::size_t(bytesPerEntry);
    // On a map 10 wide with 2-byte entries, columns 3 to 5 of row 2 give offset (20 + 3) * 2 = 46
    // and length 6.
    for (int row = inMap.top(); row <= inMap.bottom(); ++row)
        ranges.push_back({std::uint32_t((std::size_t(row) * std::size_t(size.width) + std::size_t(inMap.left())) * b),
                          std::uint32_t(std::size_t(inMap.width()) * b)});
    return ranges;
}
