// The map drawing loop against a plain memcpy of a picture of the same size: the render moves
// every pixel of the view once, so memcpy is the floor it is measured against. It runs under each
// build of the drawing loop, with the upper register halves clean and dirty, as well.
#include "mapview/MapRenderer.h"

#include "BenchData.h"
#include "SimdVariants.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kSheetTilesPerRow = 32; // 256 x 256 pixels, 1024 tiles
constexpr int kCell = 8;

QImage MakeTileSheet()
{
    QImage sheet(kSheetTilesPerRow * kCell, kSheetTilesPerRow * kCell, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(sheet.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            row[x] = 0xFF000000u | (benchdata::Mix(std::uint32_t(y * sheet.width() + x)) & 0xFFFFFFu);
    }
    return sheet;
}

// cells x cells 4BPP entries with every tile number, all four mirror settings and palettes.
ByteBuffer MakeMap(int cells)
{
    ByteBuffer map;
    map.reserve(std::size_t(cells) * cells * 2);
    for (int i = 0; i < cells * cells; ++i) {
        const std::uint32_t r = benchdata::Mix(std::uint32_t(i) + 1);
        const std::uint16_t entry = std::uint16_t((r & 0x3FF) | (r & 0xFC00));
        map.push_back(std::uint8_t(entry & 0xFF));
        map.push_back(std::uint8_t(entry >> 8));
    }
    return map;
}

void Render4bpp(benchmark::State &state, const benchsimd::Variant &variant)
{
    benchsimd::Scope scope;
    if (!scope.enter(state, variant))
        return;
    const int cells = int(state.range(0));
    const QImage sheet = MakeTileSheet();
    ByteBuffer map = MakeMap(cells);
    QImage target(cells * kCell, cells * kCell, QImage::Format_RGB32);
    target.fill(0xFF000000u);
    const std::function<bool()> ask = [] { return true; };
    const TileSet tiles = TileSet::FromPicture(sheet);

    for (auto _ : state) {
        scope.beforeCall();
        const MapRenderResult result =
            RenderMapImage(target, map, ColourMode::Bpp4, tiles, 0xFF00FF00u, ask);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
        if (result.replacedEntries != 0 || result.cancelled) {
            state.SkipWithError("an entry was out of range");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(target.sizeInBytes()));
}

void BM_Render4bpp(benchmark::State &state)
{
    Render4bpp(state, {});
}
BENCHMARK(BM_Render4bpp)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const int kRender4bppVariants =
    benchsimd::RegisterVariants("BM_Render4bpp", Render4bpp, [](auto *run) {
        run->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
    });

} // namespace
