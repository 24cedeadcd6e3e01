#pragma once
// Walking an LZ77 stream item by item, apart from the decoder, to check what every stream the
// encoder writes must be: a length that is a multiple of 4, no block of distance 1, none reaching
// before the start or past the length made, and zero in every flag bit and byte after the last item.
#include "mapdata/ByteBuffer.h"

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

struct Lz77Item {
    bool block = false;
    int length = 1;   // 1 for a literal
    int distance = 0; // 0 for a literal
};

// What is wrong with the stream, empty when nothing is; its items go to items when given.
inline std::string Lz77StreamFlaw(const ByteBuffer &stream, std::vector<Lz77Item> *items = nullptr)
{
    if (stream.size() < 4 || stream[0] != 0x10)
        return "no LZ77 header";
    if (stream.size() % 4 != 0)
        return "length " + std::to_string(stream.size()) + " not a multiple of 4";
    const std::size_t total = stream[1] | stream[2] << 8 | stream[3] << 16;
    std::size_t at = 4, made = 0;
    while (made < total) {
        if (at >= stream.size())
            return "ends at " + std::to_string(at);
        const std::size_t flagAt = at++;
        for (int bit = 7; bit >= 0; --bit) {
            const bool block = stream[flagAt] >> bit & 1;
            if (made == total) {
                if (block)
                    return "flag bit set after the last item, at " + std::to_string(flagAt);
                continue;
            }
            Lz77Item item;
            if (block) {
                if (at + 1 >= stream.size())
                    return "block cut by the end at " + std::to_string(at);
                item = {true, (stream[at] >> 4) + 3, ((stream[at] & 0x0F) << 8 | stream[at + 1]) + 1};
                at += 2;
                if (item.distance == 1)
                    return "block of distance 1 at " + std::to_string(at - 2);
                if (std::size_t(item.distance) > made)
                    return "block before the start at " + std::to_string(at - 2);
                if (made + std::size_t(item.length) > total)
                    return "block past the length at " + std::to_string(at - 2);
            } else if (at++ >= stream.size()) {
                return "literal cut by the end";
            }
            made += std::size_t(item.length);
            if (items)
                items->push_back(item);
        }
    }
    for (; at < stream.size(); ++at)
        if (stream[at] != 0)
            return "padding not zero at " + std::to_string(at);
    return {};
}

} // namespace testsupport
