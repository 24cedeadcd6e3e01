// The colours of an import: colour 0 by its rules, colours compared at 5 bits a channel and the
// merges counted, and the 8-bit modes' limit of 256 colours.
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"

#include <gtest/gtest.h>

#include <optional>

using namespace importtest;

namespace {

constexpr int kSide = 64;

TEST(ImportColours, ColourZeroIsChosenElseTableEntryZeroElseTheTopLeftPixel)
{
    // Pixel (x, y) of a tile row shows colour x % 4; the top-left pixel is colour 0 of that set.
    const auto numberAt = [](int x, int) { return x % 4; };
    const QList<QRgb> table{Colour(2), Colour(0), Colour(1), Colour(3)};
    const ImportPicture plain = Picture(kSide, kSide, [&](int x, int y) { return Colour(numberAt(x, y)); });
    // An indexed picture whose table's entry 0 (Colour(2)) is not its top-left pixel's colour.
    const ImportPicture indexed = IndexedPicture(kSide, kSide, table, [](int x, int) { return (x + 1) % 4; });
    // Transparent pixels are colour 0 whatever their colour.
    const ImportPicture transparent = Picture(kSide, kSide, [&](int x, int y) {
        return x % 4 == 2 ? Colour(100 + y) & 0x00FFFFFFu : Colour(numberAt(x, y));
    });

    struct Case {
        const char *name;
        ImportPicture picture;
        std::optional<QRgb> chosen;
        QRgb zero;           // the colour written in slot 0
        int zeroX;           // a pixel of tile 0's first row that is colour 0
    };
    const Case cases[] = {
        {"chosen", plain, Colour(3), Colour(3), 3},
        {"chosen at 5 bits", plain, Colour(3) ^ 0x00050505u, Colour(3), 3},
        {"the table's entry 0", indexed, std::nullopt, Colour(2), 3},
        {"the top-left pixel", plain, std::nullopt, Colour(0), 0},
        {"alpha 0", transparent, std::nullopt, Colour(0), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportOptions options;
        options.colourZero = c.chosen;
        const ImportResult result = ImportPictureTiles(c.picture, options);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.table[0], Written(c.zero));
        EXPECT_EQ(TileNumber(result, 0, c.zeroX, 0), 0);
        EXPECT_NE(TileNumber(result, 0, (c.zeroX + 1) % 4, 0), 0);
    }
}

TEST(ImportColours, ColoursThatDifferOnlyBelowFiveBitsMergeAndAreCounted)
{
    // Colour(n) with low bits changed in k ways, so k colours merge into each.
    struct Case {
        int variants;
        int merged;
    };
    for (const Case c : {Case{1, 0}, Case{2, 4}, Case{5, 16}}) {
        SCOPED_TRACE(c.variants);
        const ImportPicture picture = Picture(kSide, kSide, [&](int x, int y) {
            const int n = x / 16; // four colours
            return Colour(n) ^ QRgb(y % c.variants);
        });
        ImportOptions options;
        options.colourZero = Backdrop();
        const ImportResult result = ImportPictureTiles(picture, options);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.merged, c.merged);
        EXPECT_EQ(result.colourCount, 5);
    }
    EXPECT_EQ(MergedColoursNote(0), QString());
    EXPECT_EQ(MergedColoursNote(4),
              QStringLiteral("4 colours that differ from others only below 5 bits a channel were merged into them."));
}

// A picture of 64 tiles, pixel 0 of each colour 0, the other 63 each of a colour of their own
// until `colours` colours (colour 0 among them) are shown; the rest colour 0.
ImportPicture ManyColours(int colours)
{
    return Picture(kSide, kSide, [&](int x, int y) {
        const int t = (y / 8) * 8 + x / 8;
        const int i = (y % 8) * 8 + x % 8;
        const int n = t * 63 + i - 1;
        return i == 0 || n + 1 >= colours ? Backdrop() : Colour(n);
    });
}

TEST(ImportColours, EightBitModesTakeAtMost256Colours)
{
    for (const ColourMode mode : {ColourMode::Bpp8, ColourMode::Bpp8Text}) {
        for (const int colours : {256, 257, 300}) {
            SCOPED_TRACE(colours);
            ImportOptions options;
            options.mode = mode;
            options.colourZero = Backdrop();
            const ImportResult result = ImportPictureTiles(ManyColours(colours), options);
            if (colours == 256) {
                ASSERT_TRUE(result.ok());
                EXPECT_EQ(result.table.size(), 256);
                EXPECT_EQ(result.colourCount, 256);
                EXPECT_EQ(result.table[255], Written(Colour(254)));
                EXPECT_EQ(ImportSummary(result), QStringLiteral("6 tiles, 256 colours"));
                continue;
            }
            ASSERT_EQ(result.refusal.fault, ImportFault::Colours);
            EXPECT_EQ(result.refusal.count, colours);
            // Colour 257 is the 256th besides colour 0, pixel 4 of tile 4.
            EXPECT_EQ(result.refusal.tiles, (QList<TilePlace>{{32, 0, 0}}));
            EXPECT_EQ(ImportRefusalReason(result.refusal),
                      QStringLiteral("It has %1 colours with colour 0, more than the 256 of a palette: the 257th "
                                     "appears in the tile at 32, 0.")
                          .arg(colours));
        }
    }
}

} // namespace
