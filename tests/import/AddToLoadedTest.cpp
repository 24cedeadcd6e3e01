// Importing onto a loaded tile set and its palette: its tiles and colours keep their numbers,
// cells equal to its tiles in some bank use them, and the new tiles and colours follow.
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

constexpr int kLoadedAcross = 3;

// Loaded tile t's number at (x, y), 0 to 3: its first and last rows tell which way it is
// mirrored, its second row t in base 4, and the rest a pattern of its own.
int LoadedNumber(int t, int x, int y)
{
    if (y == 0)
        return x == 0 ? 1 : x == 7 ? 2 : 0;
    if (y == 7)
        return 3;
    if (y == 1)
        return x < 5 ? t >> (2 * x) & 3 : 0;
    return (x + y + t) % 4;
}

QImage LoadedNumbers(int rows)
{
    QImage numbers(kLoadedAcross * 8, rows * 8, QImage::Format_Indexed8);
    numbers.setColorCount(256);
    for (int y = 0; y < numbers.height(); ++y)
        for (int x = 0; x < numbers.width(); ++x)
            numbers.scanLine(y)[x] = uchar(LoadedNumber((y / 8) * kLoadedAcross + x / 8, x % 8, y % 8));
    return numbers;
}

// Banks 0 and 1 given: bank 0 the backdrop, then colours 1, 2, 3; bank 1 the backdrop, then
// colours 2 and 1 (the other way round) and 5.
PaletteSet LoadedPalette4()
{
    PaletteSet set;
    set.place({QStringLiteral("banks.pal"), 0,
               {Backdrop(), Colour(1), Colour(2), Colour(3), Backdrop(), Colour(2), Colour(1), Colour(5)}});
    set.place({QStringLiteral("bank1.pal"), 1, {Backdrop(), Colour(2), Colour(1), Colour(5)}});
    return set;
}

// What loaded tile t shows drawn in the bank, mirrored.
QRgb Drawn(const PaletteSet &palette, int t, int bank, int mirror, int x, int y)
{
    const int n = LoadedNumber(t, mirror & 1 ? 7 - x : x, mirror & 2 ? 7 - y : y);
    if (n == 0)
        return Backdrop();
    for (const PlacedPalette &file : palette.placed())
        if (file.bank == bank)
            return file.colours[n];
    return qRgb(0, 0, 0);
}

struct Cell {
    int tile;   // a loaded tile; -1: a new one of colours 1 and 3; -2: a new one of new colours
    int bank;
    int mirror;
};

ImportPicture CellsOf(const PaletteSet &palette, const std::vector<Cell> &cells)
{
    return Picture(64, 64, [&](int x, int y) {
        const std::size_t i = std::size_t((y / 8) * 8 + x / 8);
        if (i >= cells.size())
            return Backdrop();
        const Cell &cell = cells[i];
        if (cell.tile == -1)
            return (x + y) % 2 ? Colour(1) : Colour(3);
        if (cell.tile == -2)
            return Colour(200 + x % 8);
        return Drawn(palette, cell.tile, cell.bank, cell.mirror, x % 8, y % 8);
    });
}

ImportOptions Options(ColourMode mode = ColourMode::Bpp4)
{
    ImportOptions options;
    options.mode = mode;
    return options;
}

TEST(AddToLoaded, LoadedTilesAndColoursKeepTheirNumbersAndNewOnesFollow)
{
    const PaletteSet palette = LoadedPalette4();
    const LoadedTileSet loaded = LoadedTileSet::From(TileSet::FromPicture(QImage(24, 16, QImage::Format_RGB32),
                                                                          LoadedNumbers(2), {qRgb(0, 0, 0)}),
                                                     palette);
    ASSERT_TRUE(loaded.isIndexed());
    // Loaded tile 2 in bank 0; tile 4 mirrored in bank 1; a new tile of bank 0's colours; a new
    // tile of new colours, which go into a bank after the palette's.
    const ImportPicture picture = CellsOf(palette, {{2, 0, 0}, {4, 1, 1}, {-1, 0, 0}, {-2, 0, 0}});
    const ImportResult result = ImportPictureTiles(picture, Options(), &loaded);
    ASSERT_TRUE(result.ok()) << ImportRefusalReason(result.refusal).toStdString();

    EXPECT_EQ(EntryTile(result, 0), 2);
    EXPECT_EQ(EntryBank(result, 0), 0);
    EXPECT_EQ(EntryTile(result, 1), 4);
    EXPECT_EQ(EntryBank(result, 1), 1);
    EXPECT_EQ(EntryFlips(result, 1), 1);
    EXPECT_EQ(EntryTile(result, 2), 6);
    EXPECT_EQ(EntryBank(result, 2), 0);
    EXPECT_EQ(EntryTile(result, 3), 7);
    EXPECT_EQ(EntryBank(result, 3), 2);
    // The blank cells are a new tile as well.
    EXPECT_EQ(EntryTile(result, 4), 8);
    EXPECT_EQ(result.newTiles, 3);
    EXPECT_EQ(result.loadedTiles, 6);
    EXPECT_EQ(ImportSummary(result), QStringLiteral("3 tiles, 3 banks, 13 colours"));

    // The loaded rows as they were, the new tiles in a row of the same width.
    ASSERT_EQ(result.tileSet.size(), QSize(24, 24));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(result.tileSet.pixelIndex(x, y), LoadedNumbers(2).pixelIndex(x, y));
    // Tile 6 numbers colours 1 and 3 in bank 0's slots; tile 7 is numbered in bank 2.
    EXPECT_EQ(TileNumber(result, 6, 0, 0), 3);
    EXPECT_EQ(TileNumber(result, 6, 1, 0), 1);
    EXPECT_EQ(TileNumber(result, 7, 0, 0), 33);

    // The table: the palette's colours, and bank 2's colours as first seen.
    ASSERT_EQ(result.table.size(), 48);
    EXPECT_EQ(result.table[7], Written(Colour(5)));
    EXPECT_EQ(result.table[17], Written(Colour(2)));
    EXPECT_EQ(result.table[8], qRgb(0, 0, 0));
    EXPECT_EQ(result.table[33], Written(Colour(200)));
}

TEST(AddToLoaded, ACellUsesALoadedTileInAnyBankThatShowsIt)
{
    // Bank 1 holds colours 1 and 2 as bank 0 does, in other slots: tile 1 drawn in bank 1 is not
    // tile 1 in bank 0's numbers, but it is tile 1 in bank 1.
    const PaletteSet palette = LoadedPalette4();
    const LoadedTileSet loaded = LoadedTileSet::From(TileSet::FromPicture(QImage(24, 8, QImage::Format_RGB32),
                                                                          LoadedNumbers(1), {qRgb(0, 0, 0)}),
                                                     palette);
    const ImportResult result = ImportPictureTiles(CellsOf(palette, {{1, 1, 0}, {1, 0, 2}}), Options(), &loaded);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(EntryTile(result, 0), 1);
    EXPECT_EQ(EntryBank(result, 0), 1);
    EXPECT_EQ(EntryTile(result, 1), 1);
    EXPECT_EQ(EntryBank(result, 1), 0);
    EXPECT_EQ(EntryFlips(result, 1), 2);
    EXPECT_EQ(result.newTiles, 1); // the blank cells
}

TEST(AddToLoaded, TheLimitCountsTheLoadedTilesAndTheFilledLastRow)
{
    // 340 rows of 3 tiles: 1020 loaded. Two new tiles fill a row to 1023; four, 1024 tiles in
    // all, fill two rows to 1026. The blank cells are one of the new tiles.
    const PaletteSet palette = LoadedPalette4();
    const LoadedTileSet loaded = LoadedTileSet::From(TileSet::FromPicture(QImage(24, 340 * 8, QImage::Format_RGB32),
                                                                          LoadedNumbers(340), {qRgb(0, 0, 0)}),
                                                     palette);
    for (const int fresh : {1, 3}) {
        SCOPED_TRACE(fresh);
        // The new tiles: new colours in stripes of their own; the blank cells a loaded tile.
        const ImportPicture picture = Picture(64, 64, [&](int x, int y) {
            const int cell = (y / 8) * 8 + x / 8;
            return cell < fresh && y % 8 == cell ? Colour(300) : Backdrop();
        });
        ImportOptions options = Options();
        options.flips = false;
        const ImportResult result = ImportPictureTiles(picture, options, &loaded);
        if (fresh == 1) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.tileSet.height(), 341 * 8);
            continue;
        }
        ASSERT_EQ(result.refusal.fault, ImportFault::Tiles);
        EXPECT_EQ(result.refusal.count, 4);
        EXPECT_EQ(result.refusal.loaded, 1020);
        EXPECT_EQ(result.refusal.written, 1026);
        EXPECT_EQ(ImportRefusalReason(result.refusal),
                  QStringLiteral("It has 4 unique tiles besides the 1020 already loaded: with its last row filled "
                                 "the tile set would hold 1026, more than the 1024 it may hold."));
    }
}

TEST(AddToLoaded, EightBitColoursFollowThePalettesLast)
{
    PaletteSet palette;
    QList<QRgb> colours{Backdrop()};
    for (int n = 0; n < 9; ++n)
        colours.append(Colour(n));
    palette.place({QStringLiteral("ten.pal"), 0, colours});
    QImage numbers(8, 8, QImage::Format_Indexed8);
    numbers.setColorCount(256);
    numbers.fill(4);
    const LoadedTileSet loaded = LoadedTileSet::From(TileSet::FromPicture(QImage(8, 8, QImage::Format_RGB32), numbers,
                                                                          {qRgb(0, 0, 0)}),
                                                     palette);
    // Colour 3 (number 4) over the loaded tile's cell, then colours 7 and 50.
    const ImportPicture picture = Picture(64, 64, [](int x, int y) {
        if (x < 8 && y < 8)
            return Colour(3);
        return x < 16 && y < 8 ? (x % 2 ? Colour(7) : Colour(50)) : Backdrop();
    });
    const ImportResult result = ImportPictureTiles(picture, Options(ColourMode::Bpp8), &loaded);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(EntryTile(result, 0), 0);
    EXPECT_EQ(EntryTile(result, 1), 1);
    EXPECT_EQ(TileNumber(result, 1, 0, 0), 10); // colour 50, the first new colour seen
    EXPECT_EQ(TileNumber(result, 1, 1, 0), 8);  // colour 7 keeps its number
    EXPECT_EQ(result.table.size(), 11);
    EXPECT_EQ(result.table[10], Written(Colour(50)));
}

TEST(AddToLoaded, RefusesATileSetWithoutNumbersAndKeepingThePicturesNumbers)
{
    const PaletteSet palette = LoadedPalette4();
    const LoadedTileSet plain = LoadedTileSet::From(TileSet::FromPicture(QImage(24, 8, QImage::Format_RGB32)), palette);
    const ImportPicture picture = IndexedPicture(64, 64, {Backdrop(), Colour(1)}, [](int x, int) { return x % 2; });
    EXPECT_EQ(ImportPictureTiles(picture, Options(), &plain).refusal.fault, ImportFault::LoadedNotIndexed);
    const LoadedTileSet loaded = LoadedTileSet::From(TileSet::FromPicture(QImage(24, 8, QImage::Format_RGB32),
                                                                          LoadedNumbers(1), {qRgb(0, 0, 0)}),
                                                     palette);
    ImportOptions keeping = Options();
    keeping.keepNumbers = true;
    EXPECT_EQ(ImportPictureTiles(picture, keeping, &loaded).refusal.fault, ImportFault::KeepNumbersWhenAdding);
}

} // namespace
