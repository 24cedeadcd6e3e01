#pragma once
// The inputs the LZ77 encoder is timed and sized on, 8192 bytes each (a 16-bit map of 64 x 64
// entries): a map as the games have them, and inputs made to be slow for a search of earlier
// places.
#include "mapdata/ByteBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Lz77Input {
    std::string name;
    ByteBuffer bytes;
};

inline std::uint32_t Lz77Scramble(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

inline std::vector<Lz77Input> Lz77Inputs()
{
    constexpr std::size_t kBytes = 8192, kSide = 64;
    std::vector<Lz77Input> inputs;

    // A 4 x 4-tile pattern over the map, two palettes in bands, and a few entries changed.
    ByteBuffer map(kBytes);
    for (std::size_t row = 0; row < kSide; ++row)
        for (std::size_t column = 0; column < kSide; ++column) {
            const unsigned entry = unsigned(row % 4 * 4 + column % 4 + 1) | unsigned(row / 16 % 2) << 12;
            map[(row * kSide + column) * 2] = std::uint8_t(entry);
            map[(row * kSide + column) * 2 + 1] = std::uint8_t(entry >> 8);
        }
    for (std::uint32_t i = 0; i < 12; ++i) {
        const std::size_t at = Lz77Scramble(i + 1) % (kSide * kSide) * 2;
        map[at] = std::uint8_t(Lz77Scramble(i + 100));
        map[at + 1] = std::uint8_t(Lz77Scramble(i + 200) & 0x03);
    }
    inputs.push_back({"map", map});

    inputs.push_back({"zeros", ByteBuffer(kBytes, 0)});

    ByteBuffer random(kBytes);
    for (std::size_t i = 0; i < kBytes; ++i)
        random[i] = std::uint8_t(Lz77Scramble(std::uint32_t(i) + 0x1234));
    inputs.push_back({"random", random});

    // 00 00 00 k, k counting: the nearest 255 places of the same three zeros are each a block of 4
    // at most; the 256th, a cycle of k back, is the first of 18.
    ByteBuffer zerosAndCount(kBytes, 0);
    for (std::size_t i = 3; i < kBytes; i += 4)
        zerosAndCount[i] = std::uint8_t(i / 4);
    inputs.push_back({"zeros-and-count", zerosAndCount});

    // 17 equal bytes and another, counting: every place in a run has a dozen near places of the
    // same three bytes, none of them followed by the same byte after the run.
    ByteBuffer runsAndCount(kBytes, 0x55);
    for (std::size_t i = 17; i < kBytes; i += 18)
        runsAndCount[i] = std::uint8_t(i / 18);
    inputs.push_back({"runs-and-count", runsAndCount});
    return inputs;
}

} // namespace testsupport
