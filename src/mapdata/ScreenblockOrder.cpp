// Screenblock order: which maps it concerns, and the block permutation in both directions.
#include "mapdata/ScreenblockOrder.h"

#include <algorithm>

namespace {

// Permute copies without further bounds checks, so the length must match exactly: 64x32 needs 4096
// bytes.
bool IsScreenblockMap(const ByteBuffer &bytes, MapSize size)
{
    return IsScreenblockSize(size)
        && bytes.size() == std::size_t(size.width) * size.height * kScreenblockEntryBytes;
}

// Moves every 32-entry run of a block's row at once: such a run is contiguous in both orders.
enum class Direction { ToBlocks, ToRows };

// Copies into a second buffer, because a run's target place may still hold a run not yet moved.
ByteBuffer Permute(const ByteBuffer &from, MapSize size, Direction direction)
{
    if (!IsScreenblockMap(from, size))
        return from;
    constexpr std::size_t runBytes = std::size_t(kScreenblockSide) * kScreenblockEntryBytes;
    ByteBuffer to(from.size());
    for (int row = 0; row < size.height; ++row)
        for (int column = 0; column < size.width; column += kScreenblockSide) {
            const std::size_t rowMajor =
                (std::size_t(row) * size.width + column) * kScreenblockEntryBytes;
            // In a 64x32 map the run at column 32, row 0 lies at byte 64 row by row, but at byte
            // 2048 in blocks, where the second block starts.
            const std::size_t stored =
                std::size_t(ScreenblockEntryIndex(column, row, size)) * kScreenblockEntryBytes;
            // Both directions use the same pair of offsets with the roles swapped, which makes
            // each the exact inverse of the other.
            const std::size_t source = direction == Direction::ToBlocks ? rowMajor : stored;
            const std::size_t target = direction == Direction::ToBlocks ? stored : rowMajor;
            std::copy_n(from.begin() + std::ptrdiff_t(source), runBytes,
                        to.begin() + std::ptrdiff_t(target));
        }
    return to;
}

} // namespace

bool IsScreenblockSize(MapSize size)
{
    // 32x32 is left out: its single block is already row by row.
    return (size.width == 64 && size.height == 32) || (size.width == 32 && size.height == 64)
        || (size.width == 64 && size.height == 64);
}

bool StoresInScreenblocks(bool orderChosen, MapSize size, int bytesPerEntry)
{
    return orderChosen && bytesPerEntry == kScreenblockEntryBytes && IsScreenblockSize(size);
}

// Full blocks before the cell come first, then full rows within its block, then the column. Cell
// (40, 33) of a 64x64 map is in block 1 * 2 + 1 = 3, so its entry is 3 * 1024 + 1 * 32 + 8 = 3112.
int ScreenblockEntryIndex(int column, int row, MapSize size)
{
    const int blocksAcross = size.width / kScreenblockSide;
    const int block = (row / kScreenblockSide) * blocksAcross + column / kScreenblockSide;
    return block * kScreenblockEntries + (row % kScreenblockSide) * kScreenblockSide
         + column % kScreenblockSide;
}

ByteBuffer RowMajorToScreenblocks(const ByteBuffer &rows, MapSize size)
{
    return Permute(rows, size, Direction::ToBlocks);
}

ByteBuffer ScreenblocksToRowMajor(const ByteBuffer &blocks, MapSize size)
{
    return Permute(blocks, size, Direction::ToRows);
}

ByteBuffer StoredMapBytes(const ByteBuffer &rows, MapSize size, bool inBlocks)
{
    return inBlocks ? RowMajorToScreenblocks(rows, size) : rows;
}

ByteBuffer MapFromStoredBytes(const ByteBuffer &stored, MapSize size, bool inBlocks)
{
    return inBlocks ? ScreenblocksToRowMajor(stored, size) : stored;
}

// Goes through the stored order, so an entry keeps its place there while its cell may change. From
// 64x32 to 32x64, both in blocks, cell (32, 0) is stored entry 1024 and becomes cell (0, 32).
ByteBuffer RewrapStoredEntries(const ByteBuffer &rows, MapSize from, bool fromBlocks, MapSize to,
                               bool toBlocks)
{
    return MapFromStoredBytes(StoredMapBytes(rows, from, fromBlocks), to, toBlocks);
}
