// Tiles matched on their numbers and mirrors, numbered as first seen, the limit of the tile set
// written, and the tile set's layout in full rows.
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Tile `tile`'s pixel (x, y): colour 1 in its top-left corner only, so no mirror of a tile is
// another tile, and the tile's number in binary along its second and third rows (colour 2 for a
// set bit); colour 0 elsewhere.
QRgb Numbered(int tile, int x, int y)
{
    if (x == 0 && y == 0)
        return Colour(1);
    if ((y == 1 || y == 2) && (tile >> ((y - 1) * 8 + x) & 1))
        return Colour(2);
    return Backdrop();
}

// cells[i] is the tile of cell i, mirrored by the flip mirrors[i] (bit 0 left to right, bit 1
// top to bottom); cells past the list are tile 0.
ImportPicture Cells(int width, int height, const std::vector<int> &cells, const std::vector<int> &mirrors = {})
{
    return Picture(width, height, [&](int x, int y) {
        const std::size_t cell = std::size_t((y / 8) * (width / 8) + x / 8);
        const int tile = cell < cells.size() ? cells[cell] : 0;
        const int mirror = cell < mirrors.size() ? mirrors[cell] : 0;
        const int tx = mirror & 1 ? 7 - x % 8 : x % 8;
        const int ty = mirror & 2 ? 7 - y % 8 : y % 8;
        return Numbered(tile, tx, ty);
    });
}

ImportOptions Options(ColourMode mode = ColourMode::Bpp4)
{
    ImportOptions options;
    options.mode = mode;
    options.colourZero = Backdrop();
    return options;
}

TEST(TileMatching, MirroredCellsUseOneTileWithFlips)
{
    // Tile 5 plain, mirrored each way, then tile 6.
    const ImportPicture picture = Cells(64, 64, {5, 5, 5, 5, 6}, {0, 1, 2, 3, 0});
    struct Case {
        const char *name;
        ColourMode mode;
        bool flips;
        std::vector<int> tiles;
        std::vector<int> flipBits;
    };
    const Case cases[] = {
        {"4BPP with flips", ColourMode::Bpp4, true, {0, 0, 0, 0, 1}, {0, 1, 2, 3, 0}},
        {"8BPP Text with flips", ColourMode::Bpp8Text, true, {0, 0, 0, 0, 1}, {0, 1, 2, 3, 0}},
        {"4BPP without flips", ColourMode::Bpp4, false, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},
        {"8BPP has none", ColourMode::Bpp8, true, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportOptions options = Options(c.mode);
        options.flips = c.flips;
        const ImportResult result = ImportPictureTiles(picture, options);
        ASSERT_TRUE(result.ok());
        for (int cell = 0; cell < 5; ++cell) {
            EXPECT_EQ(EntryTile(result, cell), c.tiles[std::size_t(cell)]) << "cell " << cell;
            if (c.mode != ColourMode::Bpp8) {
                EXPECT_EQ(EntryFlips(result, cell), c.flipBits[std::size_t(cell)]) << "cell " << cell;
            }
        }
        // The cells past the list are tile 0 of the picture, a tile of its own.
        EXPECT_EQ(result.newTiles, int(c.tiles.back()) + 2);
    }
}

TEST(TileMatching, TheFirstMirrorSeenIsTheTileKept)
{
    // Seen first mirrored top to bottom, the tile is kept so: the plain cell is its mirror.
    const ImportResult result = ImportPictureTiles(Cells(64, 64, {5, 5}, {2, 0}), Options());
    ASSERT_TRUE(result.ok());
    // The corner's colour at the bottom left.
    EXPECT_NE(TileNumber(result, 0, 0, 7), 0);
    EXPECT_EQ(TileNumber(result, 0, 0, 0), 0);
    EXPECT_EQ(EntryFlips(result, 0), 0);
    EXPECT_EQ(EntryFlips(result, 1), 2);
}

TEST(TileMatching, BlankTileZeroComesFirstAndServesBlankCells)
{
    // Every cell holds colour 1 at a corner except cells 3 and 4, all colour 0.
    const ImportPicture picture = Picture(64, 64, [](int x, int y) {
        const int cell = (y / 8) * 8 + x / 8;
        return (cell == 3 || cell == 4 || x % 8 + y % 8 > 0) ? Backdrop() : Colour(1);
    });
    for (const bool blankFirst : {false, true}) {
        SCOPED_TRACE(blankFirst);
        ImportOptions options = Options();
        options.blankFirst = blankFirst;
        const ImportResult result = ImportPictureTiles(picture, options);
        ASSERT_TRUE(result.ok());
        const int blank = blankFirst ? 0 : 1;
        const int corner = blankFirst ? 1 : 0;
        EXPECT_EQ(EntryTile(result, 0), corner);
        EXPECT_EQ(EntryTile(result, 3), blank);
        EXPECT_EQ(EntryTile(result, 4), blank);
        EXPECT_EQ(result.newTiles, 2);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(TileNumber(result, blank, x, y), 0);
    }
    // A picture without a blank cell still gets its blank tile 0.
    ImportOptions options = Options();
    options.blankFirst = true;
    const ImportResult full = ImportPictureTiles(Cells(64, 64, {1, 2, 3}), options);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(EntryTile(full, 0), 1);
    EXPECT_EQ(full.newTiles, 5);
}

TEST(TileMatching, TheTileSetWrittenHoldsAtMostTheModesTiles)
{
    struct Case {
        ColourMode mode;
        int unique;
        int width;  // pixels
        int height;
        bool blankFirst;
    };
    const Case cases[] = {
        {ColourMode::Bpp4, 1024, 256, 256, false},  {ColourMode::Bpp4, 1025, 328, 200, false},
        {ColourMode::Bpp4, 1023, 264, 248, true},   {ColourMode::Bpp4, 1024, 256, 256, true},
        {ColourMode::Bpp8Text, 1024, 256, 256, false}, {ColourMode::Bpp8, 256, 128, 128, false},
        {ColourMode::Bpp8, 257, 144, 128, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unique << " tiles, blank first " << c.blankFirst);
        std::vector<int> cells;
        for (int t = 0; t < c.unique; ++t)
            cells.push_back(t + 1); // tile 0 of Numbered is the one the cells past the list show
        ImportOptions options = Options(c.mode);
        options.blankFirst = c.blankFirst;
        const ImportResult result = ImportPictureTiles(Cells(c.width, c.height, cells), options);
        const int found = c.unique + (c.blankFirst ? 1 : 0) + ((c.width / 8) * (c.height / 8) > c.unique ? 1 : 0);
        const int limit = c.mode == ColourMode::Bpp8 ? 256 : 1024;
        if (found <= limit) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.newTiles, found);
            EXPECT_EQ(result.tileSet.size(), QSize(128, (found + 15) / 16 * 8));
            EXPECT_EQ(EntryTile(result, c.unique - 1), c.unique - 1 + (c.blankFirst ? 1 : 0));
        } else {
            ASSERT_EQ(result.refusal.fault, ImportFault::Tiles);
            EXPECT_EQ(result.refusal.count, found);
            EXPECT_EQ(result.refusal.loaded, 0);
            EXPECT_EQ(ImportRefusalReason(result.refusal),
                      QStringLiteral("It has %1 unique tiles, more than the %2 a tile set may hold.").arg(found).arg(limit));
        }
    }
}

TEST(TileMatching, TheTileSetIsLaidOutInFullRowsOfItsWidth)
{
    for (const int width : {1, 2, 4, 8, 16, 32, 64}) {
        SCOPED_TRACE(width);
        ImportOptions options = Options();
        options.tileSetWidth = width;
        const ImportResult result = ImportPictureTiles(Cells(64, 64, {1, 2, 3, 4, 5}), options);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.newTiles, 6);
        const int rows = (6 + width - 1) / width;
        ASSERT_EQ(result.tileSet.size(), QSize(8 * width, 8 * rows));
        // Tile 4 in its place; the padding all colour 0.
        EXPECT_EQ(TileNumber(result, 4, 0, 0), 1);
        for (int t = 6; t < rows * width; ++t)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ(TileNumber(result, t, i % 8, i / 8), 0) << "tile " << t;
    }
    for (const int width : {0, 3, 128, -16}) {
        ImportOptions options = Options();
        options.tileSetWidth = width;
        EXPECT_EQ(ImportPictureTiles(Cells(64, 64, {1}), options).refusal.fault, ImportFault::TileSetWidth) << width;
    }
}

} // namespace
