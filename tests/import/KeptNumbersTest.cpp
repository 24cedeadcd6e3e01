// Keeping an indexed picture's colour numbers: the console's, in their slots.
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

QList<QRgb> Table(int count)
{
    QList<QRgb> table;
    for (int n = 0; n < count; ++n)
        table.append(n % 16 == 0 ? Backdrop() : Colour(n));
    return table;
}

ImportOptions Keeping(ColourMode mode)
{
    ImportOptions options;
    options.mode = mode;
    options.keepNumbers = true;
    return options;
}

TEST(KeptNumbers, FourBitNumbersAreBankAndColour)
{
    // Tile 0 in bank 13, tile 1 the same numbers in bank 2 (one tile), tile 2 colour 0 of bank 5.
    const auto numberAt = [](int x, int y) {
        const int cell = (y / 8) * 8 + x / 8;
        const int colour = (x % 8 + 2 * (y % 8)) % 16;
        return cell == 0 ? 13 * 16 + colour : cell == 1 ? 2 * 16 + colour : cell == 2 ? 5 * 16 : 0;
    };
    const ImportResult result = ImportPictureTiles(IndexedPicture(64, 64, Table(224), numberAt), Keeping(ColourMode::Bpp4));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(EntryBank(result, 0), 13);
    EXPECT_EQ(EntryBank(result, 1), 2);
    EXPECT_EQ(EntryTile(result, 1), 0);
    EXPECT_EQ(EntryTile(result, 2), 1);
    EXPECT_EQ(result.newTiles, 2);
    EXPECT_EQ(TileNumber(result, 0, 3, 0), 13 * 16 + 3);
    // The table's colours stay in their slots, bank 0 to 13, colour 0 in slot 0 of each.
    ASSERT_EQ(result.table.size(), 14 * 16);
    EXPECT_EQ(result.table[13 * 16 + 3], Written(Colour(13 * 16 + 3)));
    EXPECT_EQ(result.table[7 * 16 + 9], Written(Colour(7 * 16 + 9)));
    EXPECT_EQ(result.table[5 * 16], Written(Backdrop()));
    EXPECT_EQ(result.bankCount, 14);
    EXPECT_EQ(result.colourCount, 31);
}

TEST(KeptNumbers, EightBitNumbersAreTheColours)
{
    const ImportResult result = ImportPictureTiles(IndexedPicture(64, 64, Table(256), [](int x, int y) { return (x * y) % 200; }),
                                                   Keeping(ColourMode::Bpp8));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(TileNumber(result, 1, 3, 5), (11 * 5) % 200);
    EXPECT_EQ(result.table.size(), 200);
    EXPECT_EQ(result.table[170], Written(Colour(170)));
}

TEST(KeptNumbers, RefusesATileOfTwoBanksAndAPictureWithoutNumbers)
{
    // Tile (16, 8) holds a colour of bank 1 and one of bank 2; colour 0 of any bank is no bank's.
    const auto numberAt = [](int x, int y) {
        if (x / 8 == 2 && y / 8 == 1)
            return x % 8 == 0 ? 17 : x % 8 == 1 ? 34 : 48;
        return x % 2 ? 16 + 5 : 32;
    };
    const ImportResult result = ImportPictureTiles(IndexedPicture(64, 64, Table(64), numberAt), Keeping(ColourMode::Bpp4));
    ASSERT_EQ(result.refusal.fault, ImportFault::TwoBanks);
    EXPECT_EQ(ImportRefusalReason(result.refusal), QStringLiteral("The tile at 16, 8 has colours of two palette banks."));
    // The 8-bit modes have no banks.
    EXPECT_TRUE(ImportPictureTiles(IndexedPicture(64, 64, Table(64), numberAt), Keeping(ColourMode::Bpp8Text)).ok());

    const ImportPicture plain = Picture(64, 64, [](int x, int) { return Colour(x); });
    EXPECT_EQ(ImportPictureTiles(plain, Keeping(ColourMode::Bpp4)).refusal.fault, ImportFault::NotIndexed);
}

} // namespace
