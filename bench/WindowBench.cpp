// The window's own drawing paths on a 64 x 64 map: a full RenderTileMap and the middle-button
// fill of every cell. Compare with BM_MemcpyMapImage/64, the copy of the same map image's bytes.
#include "app/frmMain.h"
#include "mapdata/MapEntry.h"
#include "widgets/PictureBox.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kCells = 64;

// 32 x 32 tiles of varied pixels: 1024 tiles.
QImage Sheet()
{
    QImage sheet(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    return sheet;
}

// A window with the tile set in place and a 64 x 64 map of mixed tiles, flips and palettes.
void Prepare(frmMain &window)
{
    window.picTileSet->setPicture(Sheet());
    window.picTileMap->setPictureSize(8 * kCells, 8 * kCells);
    window.state.mapData.resize(2 * kCells * kCells);
    for (int n = 0; n < kCells * kCells; ++n) {
        const std::uint16_t e = EncodeMapEntry((n * 37) % 1024, FlipCodeFor(n & 1, n & 2), n % 16);
        window.state.mapData[2 * n] = std::uint8_t(e & 0xFF);
        window.state.mapData[2 * n + 1] = std::uint8_t(e >> 8);
    }
    window.selectBlockAt(5, 3);
}

void BM_WindowRenderTileMap(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    for (auto _ : state) {
        window.RenderTileMap(ColourMode::Bpp4);
        benchmark::DoNotOptimize(window.picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(window.picTileMap->image().sizeInBytes()));
}
BENCHMARK(BM_WindowRenderTileMap)->Unit(benchmark::kMicrosecond);

void BM_WindowFillWholeMap(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    for (auto _ : state) {
        window.fillWholeMap();
        benchmark::DoNotOptimize(window.state.mapData.data());
        benchmark::DoNotOptimize(window.picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(window.picTileMap->image().sizeInBytes()));
}
BENCHMARK(BM_WindowFillWholeMap)->Unit(benchmark::kMicrosecond);

} // namespace
