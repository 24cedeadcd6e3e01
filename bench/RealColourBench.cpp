// The map drawn in the console's colours: recolouring a tile set of 1024 indexed tiles for all
// sixteen palette banks, a whole render of a 64 x 64 and a 511 x 511 map whose entries mix every
// tile, bank and mirroring (the recoloured tiles kept), and the first render after a palette
// change, which recolours what the map uses. Each is set beside the same run's memcpy of the map
// image (BM_MemcpyMapImage); BM_Render4bpp is the same render in the tile set's own colours.
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "palette/RealColourTiles.h"

#include "BenchData.h"
#include "SimdVariants.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kSheetTilesPerRow = 32; // 256 x 256 pixels, 1024 tiles

TileSet MakeIndexedTiles()
{
    const int side = kSheetTilesPerRow * kTileSize;
    QImage numbers(side, side, QImage::Format_Indexed8);
    numbers.setColorCount(256);
    for (int y = 0; y < side; ++y) {
        uchar *row = numbers.scanLine(y);
        for (int x = 0; x < side; ++x)
            row[x] = uchar(benchdata::Mix(std::uint32_t(y * side + x)));
    }
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(0xFF000000u);
    return TileSet::FromPicture(picture, numbers, {qRgb(0, 0, 0)});
}

// Every colour of every bank given; seed makes two sets that differ in every colour.
PaletteColours MakeColours(std::uint32_t seed)
{
    PaletteSet set;
    for (int bank = 0; bank < kPaletteCount; ++bank) {
        QList<QRgb> colours;
        for (int i = 0; i < kBankColours; ++i)
            colours.append(0xFF000000u | (benchdata::Mix(seed + std::uint32_t(bank * 16 + i)) & 0xFFFFFFu));
        set.place({QStringLiteral("bank.pal"), bank, colours});
    }
    return set.colours();
}

void BM_RealColourAllBanks(benchmark::State &state)
{
    const TileSet tiles = MakeIndexedTiles();
    const PaletteColours colours[2] = {MakeColours(1), MakeColours(2)};
    RealColourTiles real;
    int turn = 0;
    for (auto _ : state) {
        // A palette change drops every picture; the render then asks for each bank's.
        real.setSource(tiles, colours[turn ^= 1], ColourMode::Bpp4);
        for (int bank = 0; bank < kPaletteCount; ++bank)
            benchmark::DoNotOptimize(real.picture(bank).constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kPaletteCount * qint64(tiles.picture.sizeInBytes()));
}
BENCHMARK(BM_RealColourAllBanks)->Unit(benchmark::kMicrosecond);

// cells x cells 4BPP entries with every tile number, all four mirrorings and all sixteen banks.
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

// changeColours: every render follows a palette change, so it recolours every bank first.
void RenderRealColours(benchmark::State &state, const benchsimd::Variant &variant, bool changeColours)
{
    benchsimd::Scope scope;
    if (!scope.enter(state, variant))
        return;
    const int cells = int(state.range(0));
    const TileSet tiles = MakeIndexedTiles();
    const PaletteColours colours[2] = {MakeColours(1), MakeColours(2)};
    ByteBuffer map = MakeMap(cells);
    QImage target(cells * kTileSize, cells * kTileSize, QImage::Format_RGB32);
    target.fill(0xFF000000u);
    RealColourSources sources;
    sources.setSource(tiles, colours[0], ColourMode::Bpp4);
    // The pictures and tables a kept render draws from are made before the clock runs.
    RenderMapImage(target, map, ColourMode::Bpp4, tiles, 0xFF00FF00u, {}, &sources);
    int turn = 0;
    for (auto _ : state) {
        if (changeColours)
            sources.setSource(tiles, colours[turn ^= 1], ColourMode::Bpp4);
        scope.beforeCall();
        const MapRenderResult result =
            RenderMapImage(target, map, ColourMode::Bpp4, tiles, 0xFF00FF00u, {}, &sources);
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

void BM_RenderRealColours(benchmark::State &state)
{
    RenderRealColours(state, {}, false);
}
BENCHMARK(BM_RenderRealColours)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const int kRenderRealColoursVariants = benchsimd::RegisterVariants(
    "BM_RenderRealColours", [](benchmark::State &state, const benchsimd::Variant &variant) {
        RenderRealColours(state, variant, false);
    },
    [](auto *run) { run->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond); });

void BM_RenderRealColoursAfterPaletteChange(benchmark::State &state)
{
    RenderRealColours(state, {}, true);
}
BENCHMARK(BM_RenderRealColoursAfterPaletteChange)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);

} // namespace
