// Pasting, deleting, moving and flipping rectangles of map entries, row by row on the bytes.
#include "editing/BlockEdits.h"

#include "mapdata/MapEntry.h"

#include <algorithm>
#include <cstring>

namespace {

// Does no bounds check of its own: callers first make sure that the map holds its size and clip
// the cells to it.
std::uint8_t *RowAt(ByteBuffer &map, MapSize size, int bytesPerEntry, int column, int row)
{
    return map.data() + EntryOffset(column, row, size.width, bytesPerEntry);
}

} // namespace

MapEdit PasteBlock(ByteBuffer &map, MapSize size, ColourMode mode, const MapBlock &block, QPoint cell)
{
    MapEdit edit;
    const int bytes = BytesPerEntry(mode);
    if (!MapHoldsSize(map, size, mode) || !block.isValid() || block.bytesPerEntry != bytes)
        return edit;
    const std::optional<QPoint> at = ClampBlockCell(cell, QSize(block.width, block.height), size);
    if (!at)
        return edit;
    // A block may reach past the map's edge, so the cells written can be fewer than the block's.
    edit.cells = CellsInMap(QRect(*at, QSize(block.width, block.height)), size);
    const std::size_t rowBytes = std::size_t(edit.cells.width()) * std::size_t(bytes);
    for (int j = 0; j < edit.cells.height(); ++j) {
        std::uint8_t *to = RowAt(map, size, bytes, edit.cells.left(), edit.cells.top() + j);
        // The source steps by the block's full width while only rowBytes are copied: with 3 of 5
        // columns inside the map, each row copies 3 entries and the next starts 5 entries on.
        const std::uint8_t *from = block.bytes.data() + std::size_t(j) * std::size_t(block.width) * std::size_t(bytes);
        // Compared before the copy overwrites the old bytes; after the first difference the
        // remaining rows are just copied.
        if (!edit.changed && std::memcmp(to, from, rowBytes) != 0)
            edit.changed = true;
        std::memcpy(to, from, rowBytes);
    }
    return edit;
}

MapEdit DeleteCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells)
{
    MapEdit edit;
    if (!MapHoldsSize(map, size, mode))
        return edit;
    const int bytes = BytesPerEntry(mode);
    edit.cells = CellsInMap(cells, size);
    // An empty QRect can have a negative width, which would turn into a huge std::size_t.
    const std::size_t rowBytes = std::size_t(std::max(0, edit.cells.width())) * std::size_t(bytes);
    for (int j = 0; j < edit.cells.height(); ++j) {
        std::uint8_t *row = RowAt(map, size, bytes, edit.cells.left(), edit.cells.top() + j);
        // Has to look before the memset: cells that were all zero already leave the edit
        // unchanged.
        if (!edit.changed)
            edit.changed = std::any_of(row, row + rowBytes, [](std::uint8_t b) { return b != 0; });
        std::memset(row, 0, rowBytes);
    }
    return edit;
}

MovedCells MoveCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect selection, QPoint offset)
{
    MovedCells moved;
    moved.selection = CellsInMap(selection, size);
    if (!MapHoldsSize(map, size, mode) || moved.selection.isEmpty())
        return moved;
    const QRect from = moved.selection;
    // With a map 32 wide and a selection over columns 4 to 7, dx is held between -4 and 24. The
    // selection is already clipped and not empty, so the lower bound never exceeds the upper one,
    // as std::clamp requires.
    const int dx = std::clamp(offset.x(), -from.left(), size.width - 1 - from.right());
    const int dy = std::clamp(offset.y(), -from.top(), size.height - 1 - from.bottom());
    if (dx == 0 && dy == 0)
        return moved;
    moved.selection = from.translated(dx, dy);
    // The rectangle around both places, so for a diagonal move it also takes in cells that neither
    // of them covers.
    moved.edit.cells = from.united(moved.selection);
    const MapBlock before = CopyMapBlock(map, size, mode, moved.edit.cells);
    // Lifted before the delete and pasted after it: the two places may overlap, and deleting last
    // would wipe entries that had just arrived.
    const MapBlock block = CopyMapBlock(map, size, mode, from);
    DeleteCells(map, size, mode, from);
    PasteBlock(map, size, mode, block, moved.selection.topLeft());
    // The whole area is compared with its state before the move, as the delete and the paste can
    // each change bytes and still cancel out, for instance when all the entries are alike.
    moved.edit.changed = CopyMapBlock(map, size, mode, moved.edit.cells) != before;
    return moved;
}

MapEdit FlipCells(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells, Qt::Orientation orientation)
{
    MapEdit edit;
    if (!HasFlips(mode) || !MapHoldsSize(map, size, mode))
        return edit;
    edit.cells = CellsInMap(cells, size);
    if (edit.cells.isEmpty())
        return edit;
    const QRect &r = edit.cells;
    const std::size_t w = std::size_t(size.width);
    // Gives the index of an entry in the map, not a byte offset, as ReadEntry and WriteEntry count
    // in entries.
    const auto at = [w, &r](int i, int j) { return (std::size_t(r.top() + j)) * w + std::size_t(r.left() + i); };
    const std::uint16_t bit = orientation == Qt::Horizontal ? kHFlipBit : kVFlipBit;
    // Pairs of cells change places, each with its bit toggled; an odd middle cell keeps its place
    // and has its bit toggled alone.
    const int across = orientation == Qt::Horizontal ? (r.width() + 1) / 2 : r.width();
    // Only half the rows or columns are walked, rounded up, since each step writes both cells of a
    // pair; walking them all would swap everything back. For a width of 5, i runs from 0 to 2 and
    // pairs 0 with 4, 1 with 3, and 2 with itself.
    const int down = orientation == Qt::Horizontal ? r.height() : (r.height() + 1) / 2;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const std::size_t a = at(i, j);
            const std::size_t b = orientation == Qt::Horizontal ? at(r.width() - 1 - i, j) : at(i, r.height() - 1 - j);
            // Both entries are read before either is written, or the second cell would get its own
            // entry back.
            const std::uint16_t ea = ReadEntry(map, a, mode);
            const std::uint16_t eb = ReadEntry(map, b, mode);
            WriteEntry(map, a, std::uint16_t(eb ^ bit), mode);
            if (b != a)
                WriteEntry(map, b, std::uint16_t(ea ^ bit), mode);
        }
    edit.changed = true;
    return edit;
}
