// Round trips: a map the test draws in the console's colours from its own tile set and palettes,
// imported, and drawn again from what the import made, is the same picture at 5 bits a channel;
// imported once more onto its own tile set and palette, it adds no tile.
#include "import/ConsoleColour.h"
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"
#include "mapdata/MapEntry.h"
#include "mapview/TileDrawing.h"
#include "palette/RealColourTiles.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace importtest;

namespace {

constexpr int kSheetAcross = 8;

struct Scene {
    const char *name;
    ColourMode mode;
    bool keepNumbers;
    MapSize size;
    int tiles;
    int banks; // 4BPP: the banks the map uses and the palette gives
};

// Tile 0 shows every number of its bank; the others random numbers.
QImage SheetNumbers(const Scene &scene, std::mt19937 &random)
{
    const int rows = (scene.tiles + kSheetAcross - 1) / kSheetAcross;
    QImage numbers(kSheetAcross * 8, rows * 8, QImage::Format_Indexed8);
    numbers.setColorCount(256);
    const int range = scene.mode == ColourMode::Bpp4 ? 16 : 256;
    for (int y = 0; y < numbers.height(); ++y)
        for (int x = 0; x < numbers.width(); ++x) {
            const int t = (y / 8) * kSheetAcross + x / 8;
            const int i = (y % 8) * 8 + x % 8;
            numbers.scanLine(y)[x] = uchar(t == 0 ? i % range : int(random() % unsigned(range)));
        }
    return numbers;
}

// Every colour different from every other but colour 0, the backdrop, which in 4BPP is slot 0 of
// every bank.
PaletteSet ScenePalette(const Scene &scene)
{
    PaletteSet palette;
    const bool fourBits = scene.mode == ColourMode::Bpp4;
    for (int bank = 0; bank < (fourBits ? scene.banks : 16); ++bank) {
        QList<QRgb> colours;
        for (int i = 0; i < 16; ++i)
            colours.append(i == 0 && (fourBits || bank == 0) ? Backdrop() : Colour(100 + 16 * bank + i));
        palette.place({QStringLiteral("scene.pal"), bank, colours});
    }
    return palette;
}

// Random entries; the first cells show tile 0 in each bank, so every bank's colours are seen.
ByteBuffer SceneMap(const Scene &scene, std::mt19937 &random)
{
    const int cells = scene.size.width * scene.size.height;
    ByteBuffer map(std::size_t(cells * BytesPerEntry(scene.mode)));
    for (int n = 0; n < cells; ++n) {
        const bool first = scene.mode == ColourMode::Bpp4 && n < scene.banks;
        const int tile = first ? 0 : int(random() % unsigned(scene.tiles));
        const bool h = HasFlips(scene.mode) && random() % 2;
        const bool v = HasFlips(scene.mode) && random() % 2;
        const int bank = first ? n : int(random() % unsigned(scene.mode == ColourMode::Bpp4 ? scene.banks : 16));
        WriteEntry(map, std::size_t(n), EncodeMapEntry(tile, FlipCodeFor(h, v), bank), scene.mode);
    }
    return map;
}

// Every cell drawn from the tile set's picture of its bank, as the map view draws it.
QImage Drawn(const ByteBuffer &map, MapSize size, ColourMode mode, RealColourTiles &real, int tilesPerRow)
{
    QImage picture(size.width * 8, size.height * 8, QImage::Format_RGB32);
    for (int n = 0; n < size.width * size.height; ++n) {
        const MapEntry entry = DecodeMapEntry(ReadEntry(map, std::size_t(n), mode));
        const bool h = HasFlips(mode) && FlipsHorizontally(entry.flip);
        const bool v = HasFlips(mode) && FlipsVertically(entry.flip);
        const QImage &tiles = real.cellPicture(entry.palette, h, v);
        CopyTile(picture, (n % size.width) * 8, (n / size.width) * 8, tiles, (entry.tileNumber % tilesPerRow) * 8,
                 (entry.tileNumber / tilesPerRow) * 8, flipNumber(FlipCodeFor(h, v)));
    }
    return picture;
}

// The numbers the console reads for every pixel: in 4BPP 16 x bank + colour.
ImportPicture IndexedScene(const QImage &drawn, const ByteBuffer &map, const Scene &scene, const QImage &numbers,
                           const PaletteColours &colours)
{
    QImage plane(drawn.size(), QImage::Format_RGB32);
    QImage inBank(numbers.size(), QImage::Format_RGB32);
    for (int n = 0; n < scene.size.width * scene.size.height; ++n) {
        const MapEntry entry = DecodeMapEntry(ReadEntry(map, std::size_t(n), scene.mode));
        const int base = scene.mode == ColourMode::Bpp4 ? 16 * entry.palette : 0;
        for (int y = 0; y < numbers.height(); ++y)
            for (int x = 0; x < numbers.width(); ++x)
                inBank.setPixel(x, y, 0xFF000000u | QRgb(base + numbers.pixelIndex(x, y)));
        const bool h = HasFlips(scene.mode) && FlipsHorizontally(entry.flip);
        const bool v = HasFlips(scene.mode) && FlipsVertically(entry.flip);
        CopyTile(plane, (n % scene.size.width) * 8, (n / scene.size.width) * 8, inBank,
                 (entry.tileNumber % kSheetAcross) * 8, (entry.tileNumber / kSheetAcross) * 8,
                 flipNumber(FlipCodeFor(h, v)));
    }
    QList<QRgb> table(colours.colours.begin(), colours.colours.end());
    return IndexedPicture(drawn.width(), drawn.height(), table, [&](int x, int y) { return int(plane.pixel(x, y) & 0xFF); });
}

int PixelsDifferingAtFiveBits(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += ToConsoleColour(a.pixel(x, y)) != ToConsoleColour(b.pixel(x, y));
    return differing;
}

// Each tile of the map once for each bank it is drawn in (keeping numbers, or without banks, once).
int TilesAndBanksUsed(const ByteBuffer &map, const Scene &scene)
{
    std::set<std::pair<int, int>> used;
    for (int n = 0; n < scene.size.width * scene.size.height; ++n) {
        const MapEntry entry = DecodeMapEntry(ReadEntry(map, std::size_t(n), scene.mode));
        const bool byBank = scene.mode == ColourMode::Bpp4 && !scene.keepNumbers;
        used.insert({entry.tileNumber, byBank ? entry.palette : 0});
    }
    return int(used.size());
}

// What the import made, drawn as the scene was drawn.
QImage DrawnImport(const ImportResult &result, PaletteSet &palette, RealColourTiles &real)
{
    palette.clear();
    palette.place({QStringLiteral("import.pal"), 0, result.table});
    QImage picture(result.tileSet.size(), QImage::Format_RGB32);
    picture.fill(0xFF000000u);
    real.setSource(TileSet::FromPicture(picture, result.tileSet, result.table), palette.colours(), result.mode);
    return Drawn(result.map, result.mapSize, result.mode, real, result.tileSet.width() / 8);
}

TEST(ImportRoundTrip, DrawnImportedAndDrawnAgainIsTheSamePicture)
{
    const Scene scenes[] = {
        {"4BPP in 16 banks", ColourMode::Bpp4, false, {32, 32}, 100, 16},
        {"4BPP in 3 banks", ColourMode::Bpp4, false, {40, 24}, 300, 3},
        {"8BPP Text", ColourMode::Bpp8Text, false, {40, 24}, 120, 0},
        {"8BPP", ColourMode::Bpp8, false, {32, 32}, 200, 0},
        {"4BPP keeping numbers", ColourMode::Bpp4, true, {32, 32}, 100, 16},
        {"8BPP keeping numbers", ColourMode::Bpp8, true, {16, 16}, 60, 0},
    };
    std::mt19937 random(20240601);
    for (const Scene &scene : scenes) {
        SCOPED_TRACE(scene.name);
        const QImage numbers = SheetNumbers(scene, random);
        const PaletteSet palette = ScenePalette(scene);
        const ByteBuffer map = SceneMap(scene, random);
        QImage blank(numbers.size(), QImage::Format_RGB32);
        blank.fill(0xFF000000u);
        RealColourTiles real;
        real.setSource(TileSet::FromPicture(blank, numbers, {qRgb(0, 0, 0)}), palette.colours(), scene.mode);
        const QImage drawn = Drawn(map, scene.size, scene.mode, real, kSheetAcross);

        const ImportPicture picture = scene.keepNumbers ? IndexedScene(drawn, map, scene, numbers, palette.colours())
                                                        : ImportPicture{drawn, {}};
        ImportOptions options;
        options.mode = scene.mode;
        options.keepNumbers = scene.keepNumbers;
        options.colourZero = Backdrop();
        const ImportResult result = ImportPictureTiles(picture, options);
        ASSERT_TRUE(result.ok()) << ImportRefusalReason(result.refusal).toStdString();
        EXPECT_LE(result.newTiles, TilesAndBanksUsed(map, scene));
        if (scene.mode == ColourMode::Bpp4) {
            EXPECT_EQ(result.bankCount, scene.banks);
        }

        PaletteSet imported;
        RealColourTiles importedReal;
        EXPECT_EQ(PixelsDifferingAtFiveBits(DrawnImport(result, imported, importedReal), drawn), 0);

        // Onto its own tile set and palette, the same picture adds nothing.
        const LoadedTileSet own = LoadedTileSet::From(TileSet::FromPicture(QImage(result.tileSet.size(), QImage::Format_RGB32),
                                                                           result.tileSet, result.table),
                                                      imported);
        ImportOptions adding = options;
        adding.keepNumbers = false;
        adding.colourZero.reset();
        const ImportResult again = ImportPictureTiles(picture, adding, &own);
        ASSERT_TRUE(again.ok()) << ImportRefusalReason(again.refusal).toStdString();
        EXPECT_EQ(again.newTiles, 0);
        EXPECT_EQ(again.table, result.table);
        PaletteSet againPalette;
        RealColourTiles againReal;
        EXPECT_EQ(PixelsDifferingAtFiveBits(DrawnImport(again, againPalette, againReal), drawn), 0);
    }
}

} // namespace
