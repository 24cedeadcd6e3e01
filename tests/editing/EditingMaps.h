#pragma once
// Small maps and blocks for the editing tests, written as lists of entry values, and read back
// the same way, so a failure prints entries rather than bytes.
#include "editing/MapBlock.h"
#include "mapdata/MapEntry.h"

#include <cstdint>
#include <vector>

namespace editingtests {

using Entries = std::vector<std::uint16_t>;

inline ByteBuffer MapOf(const Entries &entries, ColourMode mode)
{
    ByteBuffer map(entries.size() * std::size_t(BytesPerEntry(mode)));
    for (std::size_t n = 0; n < entries.size(); ++n)
        WriteEntry(map, n, entries[n], mode);
    return map;
}

inline Entries EntriesOf(const ByteBuffer &map, ColourMode mode)
{
    Entries entries(map.size() / std::size_t(BytesPerEntry(mode)));
    for (std::size_t n = 0; n < entries.size(); ++n)
        entries[n] = ReadEntry(map, n, mode);
    return entries;
}

inline MapBlock BlockOf(int width, int height, ColourMode mode, const Entries &entries)
{
    return MapBlock{width, height, BytesPerEntry(mode), MapOf(entries, mode)};
}

// Entries 1, 2, 3 ... row by row, each with a flip or palette bit where the index says, so that
// cells moved to the wrong place or given the wrong bits show.
inline Entries Numbered(int count)
{
    Entries entries;
    for (int n = 0; n < count; ++n)
        entries.push_back(std::uint16_t((n + 1) | (n % 3 == 1 ? kHFlipBit : 0) | (n % 5 == 2 ? 0x7000 : 0)));
    return entries;
}

} // namespace editingtests
