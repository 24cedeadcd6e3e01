// The memcpy baselines every benchmark's figure is a ratio to, measured in the same run: a copy of
// as many bytes as the work being measured reads or writes, in one place so that each baseline
// copies the same way.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kCell = 8;     // pixels on a side of a map cell
constexpr std::size_t kPixel = 4;    // bytes of a 32-bit pixel
constexpr std::size_t kLargest = 511; // cells on a side of the largest map the editor opens

// Copies rows rows of rowBytes bytes each. With halfPageApart the destination sits half a page
// away from the source modulo 4096: when the two lie a few bytes apart modulo a page, the
// processor's string copy runs many times slower, which would flatter a ratio to it.
void CopyRows(benchmark::State &state, std::size_t rowBytes, std::size_t rows,
              bool halfPageApart = false)
{
    constexpr std::size_t kPage = 4096;
    const std::size_t bytes = rowBytes * rows;
    // Two buffers of their own, as two pictures are; or one, with the destination placed.
    std::vector<std::uint8_t> source(halfPageApart ? 2 * bytes + 2 * kPage : bytes, 0x5A);
    std::vector<std::uint8_t> target(halfPageApart ? 0 : bytes, 0);
    const std::uint8_t *from = source.data();
    std::uint8_t *to = target.data();
    if (halfPageApart)
        to = source.data() + bytes + (kPage + kPage / 2 - bytes % kPage) % kPage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        for (std::size_t r = 0; r < rows; ++r)
            std::memcpy(to + r * rowBytes, from + r * rowBytes, rowBytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}

// The map view's picture of a map of range(0) x range(0) cells.
void BM_MemcpyMapImage(benchmark::State &state)
{
    const std::size_t side = std::size_t(state.range(0)) * kCell;
    CopyRows(state, side * side * kPixel, 1);
}
BENCHMARK(BM_MemcpyMapImage)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);

// The same bytes, as the palette map's benchmarks have always named them.
void BM_PaletteMapMemcpy(benchmark::State &state)
{
    const std::size_t side = std::size_t(state.range(0)) * kCell;
    CopyRows(state, side * side * kPixel, 1);
}
BENCHMARK(BM_PaletteMapMemcpy)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);

// The eight rows of one cell, 32 bytes each: what one palette paint redraws.
void BM_PaletteCellMemcpy(benchmark::State &state)
{
    CopyRows(state, kCell * kPixel, kCell);
}
BENCHMARK(BM_PaletteCellMemcpy)->Unit(benchmark::kNanosecond);

// The picture a 511 x 511 Sphere layer is drawn into.
void BM_MemcpySphereMapImage511(benchmark::State &state)
{
    const std::size_t side = kLargest * kCell;
    CopyRows(state, side * side * kPixel, 1);
}
BENCHMARK(BM_MemcpySphereMapImage511)->Unit(benchmark::kMicrosecond);

// The map buffer of range(0) x range(0) 2-byte entries a resize starts from.
void BM_MemcpyMapBuffer(benchmark::State &state)
{
    const std::size_t side = std::size_t(state.range(0));
    CopyRows(state, side * side * 2, 1, true);
}
BENCHMARK(BM_MemcpyMapBuffer)->Arg(511)->Arg(64)->Unit(benchmark::kMicrosecond);

// The 511 x 511 map buffer a shift moves; the argument is the bits per pixel (4: 2-byte entries,
// 8: 1-byte entries).
void BM_MemcpyMapBuffer511(benchmark::State &state)
{
    CopyRows(state, kLargest * kLargest * std::size_t(8 / state.range(0)), 1);
}
BENCHMARK(BM_MemcpyMapBuffer511)->ArgName("bpp")->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The 32-bit pixels of a picture of range(0) x range(0) pixels that the import reads. Half a page
// apart: two buffers of their own may lie a few bytes apart modulo a page, and the slow copy
// that makes would flatter the import's ratio.
void BM_MemcpyImportPicture(benchmark::State &state)
{
    const std::size_t side = std::size_t(state.range(0));
    CopyRows(state, side * side * kPixel, 1, true);
}
BENCHMARK(BM_MemcpyImportPicture)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

// A 1920 x 1080 screen of 32-bit pixels: what a repaint of a window grown to fill it writes.
void BM_MemcpyScreen1920x1080(benchmark::State &state)
{
    CopyRows(state, std::size_t(1920) * 1080 * kPixel, 1, true);
}
BENCHMARK(BM_MemcpyScreen1920x1080)->Unit(benchmark::kMicrosecond);

} // namespace
