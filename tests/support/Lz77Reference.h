#pragma once
// The reference LZ77 encoder the editor's own is measured against: at every place, every distance
// of the window from 2 up, nearest first, the first of the longest kept and the search over at 18.
// This is how the disassembly projects build their streams; it is slow (up to 4095 distances a
// place) and the smallest a greedy encoder makes.
#include "mapdata/ByteBuffer.h"

#include <cstddef>
#include <cstdint>

namespace testsupport {

inline ByteBuffer ReferenceLz77(const ByteBuffer &in)
{
    const std::size_t size = in.size();
    ByteBuffer out = {0x10, std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16)};
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t flagAt = out.size();
        out.push_back(0);
        for (int bit = 7; bit >= 0 && pos < size; --bit) {
            std::size_t bestLength = 0, bestDistance = 0;
            for (std::size_t distance = 2; distance <= pos && distance <= 4096; ++distance) {
                std::size_t length = 0;
                while (length < 18 && pos + length < size && in[pos + length - distance] == in[pos + length])
                    ++length;
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == 18)
                        break;
                }
            }
            if (bestLength >= 3) {
                out[flagAt] |= std::uint8_t(1 << bit);
                out.push_back(std::uint8_t((bestLength - 3) << 4 | (bestDistance - 1) >> 8));
                out.push_back(std::uint8_t(bestDistance - 1));
                pos += bestLength;
            } else {
                out.push_back(in[pos++]);
            }
        }
    }
    out.resize((out.size() + 3) / 4 * 4, 0);
    return out;
}

} // namespace testsupport
