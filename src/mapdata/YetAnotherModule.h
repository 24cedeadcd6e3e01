#pragma once
// Byte buffer helpers: opening and closing gaps (the map resize adds and removes entries with
// these) and shifting a whole map by one cell with wrap-around.
#include "mapdata/ByteBuffer.h"

#include <cstdint>
#include <stdexcept>

// Raised for an offset before the start of the buffer, or a delete that would leave it empty;
// the buffer is unchanged when it is raised. Its number is the one the console tools report for
// a subscript out of range.
class SubscriptOutOfRange : public std::out_of_range {
public:
    SubscriptOutOfRange() : std::out_of_range("Subscript out of range") {}
    static constexpr int errorNumber = 9;
};

namespace YetAnotherModule {

// Puts count zero bytes in at offset. When offset + count reaches the second-last byte or beyond,
// the zeros are appended at the end instead: the map resize relies on exactly this rule.
void InsertBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);
// Takes count bytes out at offset. When offset + count reaches the second-last byte or beyond, the
// last count bytes are removed instead (same end rule as InsertBytes).
void DeleteBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);

// Direction codes of the shift; the shift buttons and menu entries are indexed by these.
enum ShiftDirection : int { ShiftUp = 0, ShiftDown = 1, ShiftRight = 2, ShiftLeft = 3 };

// Moves every entry of a width x height map one cell in the direction, in place; the row or
// column pushed over the edge comes back in on the opposite side. bitsPerPixel is 4 (2-byte
// entries, which move whole) or 8 (1-byte entries). Only the first width x height entries are
// touched. An unknown direction or bit depth, a size below 1 x 1, or a buffer shorter than the
// map changes nothing.
void ShiftMapData(ByteBuffer &buffer, int direction, int width, int height, int bitsPerPixel);

} // namespace YetAnotherModule
