// The editing commands on the largest map, against BM_MemcpyMapImage/511 of the same run (a copy
// of the map's 4088 x 4088 picture): a flood fill of a map of one entry and of a path one cell
// wide that winds across the whole map along its rows or its columns, and a paste of a 32 x 32
// block. Each iteration changes the map, so none is a fill that finds nothing to do.
#include "editing/BlockEdits.h"
#include "editing/MapFills.h"
#include "mapdata/MapEntry.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

namespace {

constexpr MapSize kLargest{511, 511};
constexpr std::uint16_t kPath = 0x0005;
constexpr std::uint16_t kOtherPath = 0x1405;
constexpr std::uint16_t kWall = 0x0009;

ColourMode ModeOfBits(std::int64_t bitsPerPixel)
{
    return bitsPerPixel == 8 ? ColourMode::Bpp8 : ColourMode::Bpp4;
}

ByteBuffer MapOf(MapSize size, ColourMode mode, std::uint16_t entry)
{
    ByteBuffer map(std::size_t(size.width) * std::size_t(size.height) * std::size_t(BytesPerEntry(mode)));
    for (std::size_t n = 0; n < std::size_t(size.width) * std::size_t(size.height); ++n)
        WriteEntry(map, n, entry, mode);
    return map;
}

MapBlock OneEntry(ColourMode mode, std::uint16_t entry)
{
    MapBlock block{1, 1, BytesPerEntry(mode), ByteBuffer(std::size_t(BytesPerEntry(mode)))};
    WriteEntry(block.bytes, 0, entry, mode);
    return block;
}

// Fills from the top-left with one entry, then the other, so every fill covers the same region.
void FloodBackAndForth(benchmark::State &state, ByteBuffer &map, ColourMode mode)
{
    const MapBlock brushes[2] = {OneEntry(mode, kOtherPath), OneEntry(mode, kPath)};
    int next = 0;
    for (auto _ : state) {
        const MapEdit edit = FloodFill(map, kLargest, mode, {0, 0}, FloodMatch::WholeEntry, brushes[next]);
        next ^= 1;
        benchmark::DoNotOptimize(edit);
        benchmark::ClobberMemory();
    }
}

// Argument: bits per pixel (4: 16-bit entries; 8: 8BPP entries).
void BM_FloodFillEqualMap511(benchmark::State &state)
{
    const ColourMode mode = ModeOfBits(state.range(0));
    ByteBuffer map = MapOf(kLargest, mode, kPath);
    FloodBackAndForth(state, map, mode);
}
BENCHMARK(BM_FloodFillEqualMap511)->ArgName("bpp")->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// Argument: 1 for a path along the rows (long spans), 0 along the columns (spans of one cell).
void BM_FloodFillSerpentine511(benchmark::State &state)
{
    const bool alongRows = state.range(0) != 0;
    ByteBuffer map = MapOf(kLargest, ColourMode::Bpp4, kWall);
    for (int a = 0; a < kLargest.height; ++a)
        for (int b = 0; b < kLargest.width; ++b)
            if (a % 2 == 0 || b == ((a / 2) % 2 ? 0 : kLargest.width - 1))
                WriteEntry(map, std::size_t(alongRows ? a * kLargest.width + b : b * kLargest.width + a), kPath,
                           ColourMode::Bpp4);
    FloodBackAndForth(state, map, ColourMode::Bpp4);
}
BENCHMARK(BM_FloodFillSerpentine511)->ArgName("alongRows")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A 32 x 32 block pasted over the middle of the map, two blocks taking turns.
void BM_PasteBlock32Into511(benchmark::State &state)
{
    ByteBuffer map = MapOf(kLargest, ColourMode::Bpp4, kPath);
    MapBlock blocks[2];
    for (int k = 0; k < 2; ++k) {
        blocks[k] = {32, 32, 2, ByteBuffer(32 * 32 * 2)};
        for (std::size_t i = 0; i < blocks[k].bytes.size(); ++i)
            blocks[k].bytes[i] = std::uint8_t(benchdata::Mix(std::uint32_t(i * 2 + std::size_t(k))));
    }
    int next = 0;
    for (auto _ : state) {
        const MapEdit edit = PasteBlock(map, kLargest, ColourMode::Bpp4, blocks[next], {240, 240});
        next ^= 1;
        benchmark::DoNotOptimize(edit);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PasteBlock32Into511)->Unit(benchmark::kNanosecond);

} // namespace
