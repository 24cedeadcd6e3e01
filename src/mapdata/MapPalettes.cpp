// Reading and writing the palette bits of 4BPP map entries.
#include "mapdata/MapPalettes.h"

#include "mapdata/MapEntry.h"

#include <cstdint>

namespace {

// Offset of the cell's high byte, or -1 when it has no whole entry in the buffer.
qint64 HighByteOffset(const ByteBuffer &mapData, int column, int row, int mapWidth)
{
    if (column < 0 || row < 0 || column >= mapWidth)
        return -1;
    const qint64 low = EntryOffset(column, row, mapWidth, BytesPerEntry(ColourMode::Bpp4));
    return low + 1 < qint64(mapData.size()) ? low + 1 : -1;
}

} // namespace

int CellPalette(const ByteBuffer &mapData, int column, int row, int mapWidth)
{
    const qint64 at = HighByteOffset(mapData, column, row, mapWidth);
    if (at < 0)
        return -1;
    return DecodeMapEntry(mapData[std::size_t(at) - 1], mapData[std::size_t(at)]).palette;
}

bool SetCellPalette(ByteBuffer &mapData, int column, int row, int mapWidth, int palette)
{
    const qint64 at = HighByteOffset(mapData, column, row, mapWidth);
    if (at < 0)
        return false;
    mapData[std::size_t(at)] = SetEntryPalette(mapData[std::size_t(at)], palette);
    return true;
}

bool ChangeAllPalettes(ByteBuffer &mapData, ColourMode mode, int palette)
{
    if (!HasPalettes(mode))
        return false;
    // A trailing odd byte is no whole entry and stays as it is.
    for (std::size_t high = 1; high < mapData.size(); high += 2)
        mapData[high] = SetEntryPalette(mapData[high], palette);
    return true;
}
