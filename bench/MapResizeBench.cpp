// The map resize against a plain memcpy of the map buffer it starts from: a resize copies each
// kept row once, so one copy of the buffer is the yardstick. Shrinking a 511 x 511 Sphere map to
// a screen size and one "+" width step on the largest stepped map are the cases users meet.
#include "mapdata/MapResize.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kBytesPerEntry = 2; // 4BPP, the larger entries

ByteBuffer MakeMap(MapSize size)
{
    ByteBuffer map(std::size_t(size.width) * size.height * kBytesPerEntry);
    for (std::size_t i = 0; i < map.size(); ++i)
        map[i] = std::uint8_t(benchdata::Mix(std::uint32_t(i) + 1));
    return map;
}

void RunResize(benchmark::State &state, MapSize from, MapSize to, bool keepRemoved)
{
    const ByteBuffer map = MakeMap(from);
    ResizeRemoved removed;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.data());
        ByteBuffer resized = ResizeMapData(map, from, to, kBytesPerEntry,
                                           keepRemoved ? &removed : nullptr);
        benchmark::DoNotOptimize(resized.data());
        benchmark::DoNotOptimize(removed.bottomRows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(map.size()));
}

// 511 x 511 to 64 x 32 ("R/S World Map"), with and without keeping what it drops for undo.
void BM_Resize511To64x32(benchmark::State &state)
{
    RunResize(state, {511, 511}, {64, 32}, state.range(0) != 0);
}
BENCHMARK(BM_Resize511To64x32)
    ->ArgName("keepRemoved")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// One "+" width step on a 64 x 64 map.
void BM_WidthStep64x64(benchmark::State &state)
{
    RunResize(state, {64, 64}, {65, 64}, false);
}
BENCHMARK(BM_WidthStep64x64)->Unit(benchmark::kMicrosecond);

} // namespace
