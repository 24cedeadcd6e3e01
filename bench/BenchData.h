#pragma once
// Repeatable data for the benchmarks: every pixel and entry different, the same on every run.
#include <cstdint>

namespace benchdata {

// Cheap, repeatable scrambling for pixels and entries.
inline std::uint32_t Mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

} // namespace benchdata
