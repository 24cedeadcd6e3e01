// Importing a picture, from its decoded pixels to the raw outputs in memory: the map's bytes, the
// palette files' bytes and the tile set's numbers and table (its PNG compression apart). Set
// beside the same run's memcpy of the picture's 32-bit pixels (BM_MemcpyImportPicture).
//
// 256 x 256: 1024 tiles of random pixels, each in one of 16 banks of 15 colours, all different.
// 512 x 512: the same 1024 tiles, each used four times, in shuffled places and mirrored at random.
#include "import/ImportFiles.h"
#include "import/PaletteBytes.h"
#include "import/PictureImport.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr int kTiles = 1024;
constexpr QRgb kColourZero = 0xFF000000u;

// Colour c (1 to 15) of bank b: 240 colours the console tells apart.
QRgb BankColour(int bank, int c)
{
    const int n = bank * 15 + c;
    return qRgb((n & 31) << 3, ((n >> 5) & 31) << 3 | 4, 0x80);
}

// Pixel (x, y) of tile t: a random colour of its bank, or colour 0.
QRgb TilePixel(int t, int x, int y)
{
    const int c = int(benchdata::Mix(std::uint32_t(t * 64 + y * 8 + x)) % 16);
    return c == 0 ? kColourZero : BankColour(t % 16, c);
}

ImportPicture MakePicture(int side)
{
    const int across = side / 8;
    const int cells = across * across;
    // Cell i shows tile place[i] mirrored by mirror[i].
    std::vector<int> place(static_cast<std::size_t>(cells));
    std::iota(place.begin(), place.end(), 0);
    if (cells > kTiles) {
        for (int i = cells - 1; i > 0; --i)
            std::swap(place[std::size_t(i)], place[benchdata::Mix(std::uint32_t(i)) % std::size_t(i + 1)]);
    }
    QImage pixels(side, side, QImage::Format_ARGB32);
    for (int cell = 0; cell < cells; ++cell) {
        const int tile = place[std::size_t(cell)] % kTiles;
        const int mirror = cells > kTiles ? int(benchdata::Mix(std::uint32_t(cell) + 77) % 4) : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.setPixel((cell % across) * 8 + x, (cell / across) * 8 + y,
                                TilePixel(tile, mirror & 1 ? 7 - x : x, mirror & 2 ? 7 - y : y));
    }
    return {pixels, {}};
}

void BM_ImportPicture(benchmark::State &state)
{
    const int side = int(state.range(0));
    const ImportPicture picture = MakePicture(side);
    ImportOptions options;
    options.colourZero = kColourZero;
    std::size_t tiles = 0;
    for (auto _ : state) {
        const ImportResult result = ImportPictureTiles(picture, options);
        const QByteArray map = ImportMapBytes(result, QStringLiteral("picture.raw"), false);
        const QByteArray jasc = PaletteFileBytes(result.table, QStringLiteral("picture.pal"));
        const QByteArray console = PaletteFileBytes(result.table, QStringLiteral("picture.gbapal"));
        benchmark::DoNotOptimize(map.constData());
        benchmark::DoNotOptimize(jasc.constData());
        benchmark::DoNotOptimize(console.constData());
        benchmark::DoNotOptimize(result.tileSet.constBits());
        tiles = std::size_t(result.newTiles);
    }
    if (tiles != kTiles)
        state.SkipWithError("the picture did not import as 1024 tiles");
    state.SetBytesProcessed(state.iterations() * qint64(picture.pixels.sizeInBytes()));
}
BENCHMARK(BM_ImportPicture)->Arg(256)->Arg(512)->Unit(benchmark::kMicrosecond);

} // namespace
