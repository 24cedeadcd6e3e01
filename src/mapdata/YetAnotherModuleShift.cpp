// The map shift: every entry one cell along, with wrap-around.
#include "mapdata/YetAnotherModule.h"

#include <cstring>
#include <vector>

namespace YetAnotherModule {

namespace {

// Each row moves one entry along; every byte of the map is moved once.
void MoveEntriesAlongRows(std::uint8_t *map, std::size_t rowBytes, std::size_t rows,
                          std::size_t entryBytes, bool right)
{
    // Two bytes hold the entry that wraps round, since ShiftMapData passes an entry size of 8 / 4
    // = 2 or 8 / 8 = 1.
    std::uint8_t aside[2];
    for (std::size_t r = 0; r < rows; ++r) {
        std::uint8_t *row = map + r * rowBytes;
        if (right) {
            std::memcpy(aside, row + rowBytes - entryBytes, entryBytes);
            // Source and target overlap, which memmove allows and memcpy does not. The last entry
            // is overwritten here, so it must be aside already: A B C becomes C A B.
            std::memmove(row + entryBytes, row, rowBytes - entryBytes);
            std::memcpy(row, aside, entryBytes);
        } else {
            std::memcpy(aside, row, entryBytes);
            std::memmove(row, row + entryBytes, rowBytes - entryBytes);
            std::memcpy(row + rowBytes - entryBytes, aside, entryBytes);
        }
    }
}

// The whole map moves one row; the row pushed out waits aside.
void MoveWholeRows(std::uint8_t *map, std::size_t rowBytes, std::size_t rows, bool up)
{
    // Also the offset of the last row. The caller skips maps of a single row; rows must not be 0,
    // or the unsigned subtraction would wrap.
    const std::size_t moved = (rows - 1) * rowBytes;
    std::vector<std::uint8_t> aside(rowBytes);
    if (up) {
        std::memcpy(aside.data(), map, rowBytes);
        std::memmove(map, map + rowBytes, moved);
        std::memcpy(map + moved, aside.data(), rowBytes);
    } else {
        std::memcpy(aside.data(), map + moved, rowBytes);
        std::memmove(map + rowBytes, map, moved);
        std::memcpy(map, aside.data(), rowBytes);
    }
}

} // namespace

void ShiftMapData(ByteBuffer &buffer, int direction, int width, int height, int bitsPerPixel)
{
    if (bitsPerPixel != 4 && bitsPerPixel != 8)
        return;
    if (width < 1 || height < 1)
        return;
    const std::size_t entryBytes = std::size_t(8 / bitsPerPixel);
    const std::size_t rowBytes = std::size_t(width) * entryBytes;
    const std::size_t rows = std::size_t(height);
    // Dividing avoids a product that could overflow. A 32x32 map of two-byte entries has 64-byte
    // rows, so 2047 bytes give 31 rows and are refused; bytes past the last row stay where they
    // are.
    if (buffer.size() / rowBytes < rows)
        return;
    std::uint8_t *map = buffer.data();
    switch (direction) {
    case ShiftUp:
    case ShiftDown:
        if (rows > 1)
            MoveWholeRows(map, rowBytes, rows, direction == ShiftUp);
        break;
    case ShiftRight:
    case ShiftLeft:
        if (width > 1)
            MoveEntriesAlongRows(map, rowBytes, rows, entryBytes, direction == ShiftRight);
        break;
    default:
        break;
    }
}

} // namespace YetAnotherModule
