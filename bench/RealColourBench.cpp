// Recolouring a tile set of 1024 indexed tiles for all sixteen palette banks: what a render in the
// console's colours costs on top of the plain render after a palette changes. Set beside the same
// run's memcpy of the map image (BM_MemcpyMapImage): the first render after a change at 511 x 511
// is that memcpy's work plus this.
#include "palette/RealColourTiles.h"

#include "BenchData.h"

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

} // namespace
