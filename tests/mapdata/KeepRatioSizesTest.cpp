// The keep-ratio size list: its sizes in order, their item texts, and finding a width in it.
#include "mapdata/KeepRatioSizes.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The items as the list shows them, one space between.
QString Texts(const std::vector<MapSize> &sizes)
{
    QString texts;
    for (const MapSize &size : sizes)
        texts += (texts.isEmpty() ? QString() : QStringLiteral(" ")) + SizeItemText(size);
    return texts;
}

TEST(KeepRatioSizes, SixHundredEntriesInListOrder)
{
    const std::vector<MapSize> sizes = KeepRatioSizes(600);
    EXPECT_EQ(Texts(sizes), QStringLiteral("8x75 10x60 12x50 15x40 20x30 24x25 25x24 "
                                                     "30x20 40x15 50x12 60x10 75x8"));
    for (const MapSize &size : sizes)
        EXPECT_EQ(ParseSizeItemText(SizeItemText(size)), size);
}

// A square count has its square once, between the narrow sizes and the wide ones.
TEST(KeepRatioSizes, SquareCountsListTheirSquareOnce)
{
    EXPECT_EQ(Texts(KeepRatioSizes(256)), QStringLiteral("8x32 16x16 32x8"));
    EXPECT_EQ(Texts(KeepRatioSizes(3600)).count(QStringLiteral("60x60")), 1);
    EXPECT_EQ(KeepRatioSizes(3600).size(), 33u); // of its 45 divisors, 12 leave a side below 8
}

TEST(KeepRatioSizes, BufferLengthsThatGiveNoSize)
{
    EXPECT_TRUE(KeepRatioSizes(70).empty()); // 7 x 10 and 10 x 7 both have a side below 8
    EXPECT_TRUE(KeepRatioSizesForBytes(1201, 2).empty()); // not a whole number of entries
    EXPECT_TRUE(KeepRatioSizes(63).empty());
    EXPECT_EQ(Texts(KeepRatioSizes(64)), QStringLiteral("8x8"));
    EXPECT_EQ(Texts(KeepRatioSizesForBytes(1240, 2)),
              QStringLiteral("10x62 20x31 31x20 62x10"));
    EXPECT_EQ(KeepRatioSizesForBytes(2000, 1).size(), KeepRatioSizes(2000).size());
}

TEST(KeepRatioSizes, FindsTheItemWhoseWidthIsExactlyTheTarget)
{
    const std::vector<MapSize> hundredEighty = KeepRatioSizes(180);
    ASSERT_EQ(Texts(hundredEighty), QStringLiteral("9x20 10x18 12x15 15x12 18x10 20x9"));
    EXPECT_EQ(FindSizeItemByWidth(hundredEighty, 8), -1); // "18x10" holds an 8, but is 18 wide
    EXPECT_EQ(FindSizeItemByWidth(hundredEighty, 18), 4);
    EXPECT_EQ(FindSizeItemByWidth(hundredEighty, 1), -1);

    // A Sphere layer 300 x 8: a three-digit width is found, and not taken for 30.
    const std::vector<MapSize> wide = KeepRatioSizes(2400);
    const int found = FindSizeItemByWidth(wide, 300);
    ASSERT_GE(found, 0);
    EXPECT_EQ(SizeItemText(wide[std::size_t(found)]), QStringLiteral("300x8"));
    const int thirty = FindSizeItemByWidth(wide, 30);
    ASSERT_GE(thirty, 0);
    EXPECT_EQ(SizeItemText(wide[std::size_t(thirty)]), QStringLiteral("30x80"));
}

TEST(KeepRatioSizes, ItemTextsThatAreNotASize)
{
    EXPECT_EQ(ParseSizeItemText(QStringLiteral("511x511")), (MapSize{511, 511}));
    EXPECT_FALSE(ParseSizeItemText(QStringLiteral("30")));
    EXPECT_FALSE(ParseSizeItemText(QStringLiteral("x20")));
    EXPECT_FALSE(ParseSizeItemText(QStringLiteral("30x")));
    EXPECT_FALSE(ParseSizeItemText(QStringLiteral("Custom")));
}

} // namespace
