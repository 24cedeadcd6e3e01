#pragma once
// Opening and closing gaps in a byte buffer; the map resize adds and removes entries with these.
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

} // namespace YetAnotherModule
