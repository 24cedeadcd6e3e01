// Lifting blocks out of a map, and making a block's entries those of another mode.
#include "editing/MapBlock.h"

#include "editing/MapCells.h"
#include "mapdata/MapEntry.h"

#include <algorithm>
#include <cstring>

namespace {

// Bpp4 stands here for 16-bit entries in general; a block knows only its entry size, not the mode
// it was copied in.
ColourMode ModeOfEntries(int bytesPerEntry)
{
    return bytesPerEntry == 1 ? ColourMode::Bpp8 : ColourMode::Bpp4;
}

} // namespace

bool MapBlock::isValid() const
{
    // The sides are tested before the product, since a negative one would convert to a huge
    // std::size_t. The byte count must match exactly, which lets PasteBlock copy rows without
    // checking each.
    return width >= 1 && height >= 1 && (bytesPerEntry == 1 || bytesPerEntry == 2)
        && bytes.size() == std::size_t(width) * std::size_t(height) * std::size_t(bytesPerEntry);
}

std::uint16_t MapBlock::entry(int column, int row) const
{
    // Without the column test, column 4 of a block 4 wide would quietly read the first entry of
    // the next row.
    if (column < 0 || row < 0 || column >= width || row >= height)
        return 0;
    return ReadEntry(bytes, std::size_t(row) * std::size_t(width) + std::size_t(column), ModeOfEntries(bytesPerEntry));
}

MapBlock CopyMapBlock(const ByteBuffer &map, MapSize size, ColourMode mode, QRect cells)
{
    MapBlock block;
    block.bytesPerEntry = BytesPerEntry(mode);
    const QRect inside = CellsInMap(cells, size);
    // The block given back here has its entry size set but no cells, so isValid() refuses it.
    if (!MapHoldsSize(map, size, mode) || inside.isEmpty())
        return block;
    block.width = inside.width();
    block.height = inside.height();
    const std::size_t rowBytes = std::size_t(block.width) * std::size_t(block.bytesPerEntry);
    block.bytes.resize(rowBytes * std::size_t(block.height));
    for (int j = 0; j < block.height; ++j) {
        // The map's rows are size.width entries apart while the block's are packed end to end,
        // hence a copy for each row.
        const qint64 from = EntryOffset(inside.left(), inside.top() + j, size.width, block.bytesPerEntry);
        std::memcpy(block.bytes.data() + rowBytes * std::size_t(j), map.data() + from, rowBytes);
    }
    return block;
}

int BlockEntryTile(const MapBlock &block, int column, int row)
{
    const std::uint16_t value = block.entry(column, row);
    // Masks off the flip and palette bits of a 16-bit entry; a one-byte entry is the tile number
    // as it is.
    return block.bytesPerEntry == 2 ? value & kTileMask : value;
}

// Searches row by row and gives the first tile number that is too high, or -1 if there is none.
// Numbers start at 0, so with 512 tiles 511 passes and 512 is returned.
int FirstTileBeyond(const MapBlock &block, qint64 tileCount)
{
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column) {
            const int tile = BlockEntryTile(block, column, row);
            if (tile >= tileCount)
                return tile;
        }
    return -1;
}

MapBlock BlockInMode(const MapBlock &block, ColourMode mode)
{
    const int bytes = BytesPerEntry(mode);
    // Equal entry sizes need no conversion, so flips and palettes survive between modes that share
    // one.
    if (block.bytesPerEntry == bytes)
        return block;
    MapBlock made;
    made.width = block.width;
    made.height = block.height;
    made.bytesPerEntry = bytes;
    const std::size_t entries = std::size_t(std::max(0, block.width)) * std::size_t(std::max(0, block.height));
    made.bytes.assign(entries * std::size_t(bytes), 0);
    const ColourMode from = ModeOfEntries(block.bytesPerEntry);
    for (std::size_t n = 0; n < entries; ++n) {
        const std::uint16_t value = ReadEntry(block.bytes, n, from);
        // A byte is the tile alone, which is also a 16-bit entry of that tile, unflipped, in
        // palette 0; a 16-bit entry keeps its tile number alone.
        WriteEntry(made.bytes, n, bytes == 1 ? value & kTileMask : value, mode);
    }
    return made;
}

BlockFit FitBlockToMap(const MapBlock &block, ColourMode mode, qint64 tileCount)
{
    BlockFit fit;
    // Checked on the block as it was copied, before any conversion. A refused block is not
    // converted: fit.block stays empty and refusedTile names the tile to report.
    fit.refusedTile = FirstTileBeyond(block, tileCount);
    if (fit.fits())
        fit.block = BlockInMode(block, mode);
    return fit;
}
