// 4BPP imports: the colours a tile may have, their packing into palette banks, and the slots the
// colours take in their bank.
#include "import/ConsoleColour.h"
#include "import/ImportMessages.h"
#include "import/PictureImport.h"

#include "ImportPictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace importtest;

namespace {

// Builds small pictures out of numbered colours, imports them with colour 0 fixed, and checks the
// banks, the colour table and the pixel numbers that come back, or the refusal and the tiles it
// names. Most pictures are lists of colour numbers, one list per tile, so whether two lists
// overlap decides whether their tiles can share a bank. The tests share no state: they differ in
// their pictures, and the other import options stay at their defaults.
constexpr int kSide = 64; // 8 x 8 tiles

// A picture of 64 tiles whose tile t shows the colours tileColours[t] (numbers for Colour) over a
// backdrop of colour 0 at (0, 0): pixel i of a tile (i > 0) is its colour i mod count. Tiles past
// the list are all colour 0.
ImportPicture TilesOf(const std::vector<std::vector<int>> &tileColours, int width = kSide, int height = kSide)
{
    const int across = width / 8;
    return Picture(width, height, [&](int x, int y) {
        const std::size_t t = std::size_t((y / 8) * across + x / 8);
        const int i = (y % 8) * 8 + x % 8;
        // The size test must come before the lookup, and the empty test before the remainder
        // below, which would otherwise divide by 0.
        if (t >= tileColours.size() || i == 0 || tileColours[t].empty())
            return Backdrop();
        const std::vector<int> &colours = tileColours[t];
        // Pixel 1 shows the first colour of the list, and the 63 pixels after the backdrop one are
        // room for at most 63 colours: a longer list would lose its end.
        return Colour(colours[std::size_t(i - 1) % colours.size()]);
    });
}

std::vector<int> Span(int first, int count)
{
    std::vector<int> colours;
    for (int i = 0; i < count; ++i)
        colours.push_back(first + i);
    return colours;
}

ImportResult Import(const ImportPicture &picture)
{
    ImportOptions options;
    // Naming colour 0 keeps it from depending on the picture, such as one whose first pixel is
    // another colour.
    options.colourZero = Backdrop();
    return ImportPictureTiles(picture, options);
}

TEST(FourBitImport, TileHoldsAtMostFifteenColoursBesidesColourZero)
{
    // 17 colours at 8 bits that the console sees as 16: the 17th differs from colour 3 only below
    // the top 5 bits of each channel.
    const QRgb nearThree = Colour(3) ^ 0x00070007u;
    ASSERT_EQ(ToConsoleColour(nearThree), ToConsoleColour(Colour(3)));
    const ImportPicture merging = Picture(kSide, kSide, [&](int x, int y) {
        if (x >= 8 || y >= 8 || (x == 0 && y == 0))
            return Backdrop();
        const int i = y * 8 + x;
        // Pixels 1 to 62 already show colours 0 to 14. Pixel 63 would be colour 3 again (63 mod
        // 15), so replacing it loses none of them.
        return i == 63 ? nearThree : Colour(i % 15);
    });

    struct Case {
        const char *name;
        ImportPicture picture;
        bool refused;
        // Each place is the tile's left and top in pixels, then its number of colours besides
        // colour 0.
        QList<TilePlace> named;
        int merged;
    };
    // The leading empty list puts the tile under test second, so a refusal has to name x = 8 and
    // not merely the picture's corner.
    const Case cases[] = {
        {"16 with colour 0", TilesOf({{}, Span(0, 15)}), false, {}, 0},
        {"17 with colour 0", TilesOf({{}, Span(0, 16)}), true, {{8, 0, 16}}, 0},
        {"17 at 8 bits, 16 at 5", merging, false, {}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = Import(c.picture);
        EXPECT_EQ(result.refusal.fault, c.refused ? ImportFault::TileColours : ImportFault::None);
        EXPECT_EQ(result.refusal.tiles, c.named);
        if (!c.refused) {
            EXPECT_EQ(result.bankCount, 1);
            // Colour 0 and the 15 others; the merged colour is not counted again.
            EXPECT_EQ(result.colourCount, 16);
            EXPECT_EQ(result.merged, c.merged);
        }
    }
}

TEST(FourBitImport, CountsTheColoursOfTilesPast256ColoursInAll)
{
    // Five tiles of 63 colours each besides colour 0, 315 in all.
    std::vector<std::vector<int>> tiles;
    for (int t = 0; t < 5; ++t)
        tiles.push_back(Span(63 * t, 63));
    const ImportResult result = Import(TilesOf(tiles));
    ASSERT_EQ(result.refusal.fault, ImportFault::TileColours);
    EXPECT_EQ(result.refusal.tiles, (QList<TilePlace>{{0, 0, 63}, {8, 0, 63}, {16, 0, 63}, {24, 0, 63}, {32, 0, 63}}));
}

TEST(FourBitImport, NamesEightTilesAtFaultThenCountsTheRest)
{
    std::vector<std::vector<int>> tiles(64);
    // Tiles 0, 5, 10 and so on to 50 are at fault, with 16, 17 or 18 colours in turn. Starting
    // each run 100 further on keeps their colours apart.
    for (int t = 0; t < 11; ++t)
        tiles[std::size_t(t * 5)] = Span(100 * t, 16 + t % 3);
    const ImportResult result = Import(TilesOf(tiles));
    ASSERT_EQ(result.refusal.fault, ImportFault::TileColours);
    ASSERT_EQ(result.refusal.tiles.size(), 8);
    EXPECT_EQ(result.refusal.tiles[1], (TilePlace{40, 0, 17}));
    // The eighth named is tile 35: column 3 of row 4, so (24, 32), with 16 + 7 mod 3 = 17 colours.
    EXPECT_EQ(result.refusal.tiles[7], (TilePlace{24, 32, 17}));
    EXPECT_EQ(result.refusal.moreTiles, 3);
    EXPECT_TRUE(ImportRefusalReason(result.refusal).endsWith(QStringLiteral("; and 3 more.")));
}

TEST(FourBitImport, SixteenBanksFitAndSeventeenLeaveTheLastOver)
{
    // 18 banks' colours are more than 256: the tiles' colours are then gathered another way.
    for (const int banks : {16, 17, 18}) {
        SCOPED_TRACE(banks);
        std::vector<std::vector<int>> tiles;
        // Runs of 15 share no colour, so each tile fills a bank alone. With colour 0, 17 of them
        // make 256 colours and 18 make 271.
        for (int b = 0; b < banks; ++b)
            tiles.push_back(Span(15 * b, 15));
        const ImportResult result = Import(TilesOf(tiles));
        if (banks == 16) {
            ASSERT_TRUE(result.ok());
            EXPECT_EQ(result.bankCount, 16);
            EXPECT_EQ(result.table.size(), 256);
            for (int t = 0; t < 16; ++t)
                EXPECT_EQ(EntryBank(result, t), t);
        } else {
            EXPECT_EQ(result.refusal.fault, ImportFault::Banks);
            // Tiles 16 and 17 start the third row. Their count is 0, since the fault is not in
            // their own number of colours.
            const QList<TilePlace> leftOver{{0, 16, 0}, {8, 16, 0}};
            EXPECT_EQ(result.refusal.tiles, leftOver.mid(0, banks - 16));
        }
    }
}

TEST(FourBitImport, PacksLargestSetFirstIntoTheBankItAddsFewestColoursTo)
{
    struct Case {
        const char *name;
        std::vector<std::vector<int>> tiles;
        std::vector<int> banks; // of each tile
    };
    // Colours 0 to 3 and 8 to 18, 15 in all, fill bank 0 when placed first. Colours 0 to 7 would
    // then add 4 too many and open bank 1, while 8 to 15 are already held.
    const std::vector<int> mixed = [] {
        std::vector<int> c = Span(0, 4);
        for (int i = 8; i < 19; ++i)
            c.push_back(i);
        return c;
    }();
    // In the second case the last tile adds 2 colours to bank 0, but would bring bank 1 to 17. In
    // the third it adds 4 to either bank, making 12, so only the tie rule decides.
    const Case cases[] = {
        {"a subset goes where it is held", {Span(0, 3), Span(0, 15)}, {0, 0}},
        {"fewest colours added", {Span(0, 10), Span(10, 10), {0, 1, 2, 3, 4, 30, 31}}, {0, 1, 0}},
        {"ties go to the lower bank", {Span(0, 8), Span(8, 8), {0, 1, 2, 3, 8, 9, 10, 11}}, {0, 1, 0}},
        {"the largest set is placed first", {Span(0, 8), Span(8, 8), mixed}, {1, 0, 0}},
        {"a tile takes the lowest bank holding it", {Span(0, 15), {0, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53}, {0}},
         {0, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ImportResult result = Import(TilesOf(c.tiles));
        ASSERT_TRUE(result.ok());
        for (std::size_t t = 0; t < c.banks.size(); ++t)
            EXPECT_EQ(EntryBank(result, int(t)), c.banks[t]) << "tile " << t;
    }
}

TEST(FourBitImport, ColoursFollowColourZeroAsFirstSeenOrInTheTablesOrder)
{
    // One tile showing colours 7, 3 and 5 in that order, the rest colour 0.
    const auto numberAt = [](int x, int y) { return x < 8 && y == 1 ? std::vector<int>{7, 3, 5}[std::size_t(x % 3)] : 0; };
    const ImportPicture plain = Picture(kSide, kSide, [&](int x, int y) {
        return numberAt(x, y) == 0 ? Backdrop() : Colour(numberAt(x, y));
    });
    QList<QRgb> table;
    for (int n = 0; n < 8; ++n)
        table.append(n == 0 ? Backdrop() : Colour(n));
    const ImportPicture indexed = IndexedPicture(kSide, kSide, table, numberAt);

    const ImportResult first = Import(plain);
    ASSERT_TRUE(first.ok());
    // Colour 7 is met first along the row, so it takes slot 1 although its number is the highest.
    EXPECT_EQ(first.table.mid(0, 4), (QList<QRgb>{qRgb(0, 0, 0), Written(Colour(7)),
                                                  Written(Colour(3)),
                                                  Written(Colour(5))}));
    const ImportResult byTable = Import(indexed);
    ASSERT_TRUE(byTable.ok());
    EXPECT_EQ(byTable.table.mid(1, 3), (QList<QRgb>{Written(Colour(3)),
                                                    Written(Colour(5)),
                                                    Written(Colour(7))}));
    // The tile's second row in the table's order: 7, 3, 5 are slots 3, 1, 2.
    EXPECT_EQ(TileNumber(byTable, 0, 0, 1), 3);
    EXPECT_EQ(TileNumber(byTable, 0, 1, 1), 1);
    EXPECT_EQ(TileNumber(byTable, 0, 2, 1), 2);
    // Unused slots of the bank are black.
    EXPECT_EQ(byTable.table.mid(4), QList<QRgb>(12, qRgb(0, 0, 0)));
}

TEST(FourBitImport, WrittenColoursAreWidenedFromFiveBits)
{
    // Green tells the rounding apart: 17 * 255 / 31 rounds down to 139, where repeating the top
    // bits would give 140.
    const QRgb odd = qRgb(0x13, 0x88, 0xFF);
    // The odd colour is the very first pixel, yet it goes to slot 1, because colour 0 was given.
    const ImportResult result = Import(Picture(kSide, kSide, [&](int x, int y) { return x + y == 0 ? odd : Backdrop(); }));
    ASSERT_TRUE(result.ok());
    // 2, 17 and 31 at 5 bits.
    EXPECT_EQ(result.table[1], qRgb(16, 139, 255));
    EXPECT_EQ(result.table[0], qRgb(0, 0, 0));
}

} // namespace
