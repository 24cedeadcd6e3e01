// The palette map render against a plain memcpy of the map image: the render reads every tile
// pixel once and writes every palette map pixel once, so memcpy of those bytes is its floor.
// Painting one palette redraws one cell, measured beside a memcpy of that cell's rows. The full
// render runs under each build of the blend loop, with the upper register halves clean and dirty.
#include "mapdata/MapPalettes.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"

#include "BenchData.h"
#include "SimdVariants.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kCell = 8;

// A drawn map view of cells x cells: every pixel different.
QImage MakeMapImage(int cells)
{
    QImage image(cells * kCell, cells * kCell, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = 0xFF000000u | (benchdata::Mix(std::uint32_t(y * image.width() + x)) & 0xFFFFFFu);
    }
    return image;
}

// 4BPP entries with every palette, mirror setting and tile number.
ByteBuffer MakeEntries(int cells)
{
    ByteBuffer map(std::size_t(cells) * cells * 2);
    for (std::size_t i = 0; i < map.size(); ++i)
        map[i] = std::uint8_t(benchdata::Mix(std::uint32_t(i) + 1));
    return map;
}

void RenderPaletteMap(benchmark::State &state, const benchsimd::Variant &variant)
{
    benchsimd::Scope scope;
    if (!scope.enter(state, variant))
        return;
    const int cells = int(state.range(0));
    const QImage tileMap = MakeMapImage(cells);
    const ByteBuffer map = MakeEntries(cells);
    const QImage strip = PaletteStripImage();
    QImage palMap(tileMap.size(), QImage::Format_RGB32);
    palMap.fill(0xFF000000u);

    for (auto _ : state) {
        scope.beforeCall();
        const bool drawn =
            RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4, strip, kOpacityStart);
        benchmark::DoNotOptimize(drawn);
        benchmark::DoNotOptimize(palMap.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(palMap.sizeInBytes()));
}

void BM_RenderPaletteMap(benchmark::State &state)
{
    RenderPaletteMap(state, {});
}
BENCHMARK(BM_RenderPaletteMap)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const int kRenderPaletteMapVariants =
    benchsimd::RegisterVariants("BM_RenderPaletteMap", RenderPaletteMap, [](auto *run) {
        run->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
    });

// One palette painted into one cell of a 64 x 64 map: the entry's byte and that cell's redraw.
void BM_PaintPaletteCell(benchmark::State &state)
{
    constexpr int cells = 64;
    const QImage tileMap = MakeMapImage(cells);
    ByteBuffer map = MakeEntries(cells);
    const QImage strip = PaletteStripImage();
    QImage palMap(tileMap.size(), QImage::Format_RGB32);
    RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4, strip, kOpacityStart);

    int step = 0;
    for (auto _ : state) {
        const int column = (step * 7) % cells, row = (step * 13) % cells, palette = step % 16;
        ++step;
        SetCellPalette(map, column, row, cells, palette);
        const bool drawn = RenderPaletteMapCell(palMap, tileMap, map, ColourMode::Bpp4, column,
                                                row, strip, kOpacityStart);
        benchmark::DoNotOptimize(drawn);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCell * kCell * 4);
}
BENCHMARK(BM_PaintPaletteCell)->Unit(benchmark::kNanosecond);

} // namespace
