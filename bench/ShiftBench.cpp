// Shifting a 511 x 511 map by one cell against a memcpy of the same buffer: the shift moves
// every byte of the map once, so a copy of the buffer is the floor it is measured against.
#include "mapdata/YetAnotherModule.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kSide = 511;

ByteBuffer ScrambledMap(std::size_t bytes)
{
    ByteBuffer map(bytes);
    std::uint32_t x = 0x9E3779B9u;
    for (std::uint8_t &b : map) {
        x = x * 1664525u + 1013904223u;
        b = std::uint8_t(x >> 24);
    }
    return map;
}

// Arguments: direction code, bits per pixel.
void BM_ShiftMap511(benchmark::State &state)
{
    const int direction = int(state.range(0));
    const int bitsPerPixel = int(state.range(1));
    const std::size_t bytes = std::size_t(kSide) * kSide * std::size_t(8 / bitsPerPixel);
    ByteBuffer map = ScrambledMap(bytes);

    for (auto _ : state) {
        YetAnotherModule::ShiftMapData(map, direction, kSide, kSide, bitsPerPixel);
        benchmark::DoNotOptimize(map.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_ShiftMap511)
    ->ArgNames({"dir", "bpp"})
    ->ArgsProduct({{0, 1, 2, 3}, {4, 8}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
