#include "mapdata/YetAnotherModule.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace YetAnotherModule;

namespace {

struct BlendRow {
    QRgb swatch, tile;
    int weight;
    QRgb expected;
};

class BlendColourTable : public ::testing::TestWithParam<BlendRow> {};

TEST_P(BlendColourTable, GivesTheRoundedMix)
{
    const BlendRow row = GetParam();
    EXPECT_EQ(BlendColour(row.swatch, row.tile, row.weight), row.expected)
        << std::hex << row.swatch << " over " << row.tile << " at " << std::dec << row.weight;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlendColourTable,
    ::testing::Values(
        BlendRow{qRgb(255, 0, 0), qRgb(0, 0, 255), 95, qRgb(95, 0, 160)},
        BlendRow{qRgb(255, 255, 255), qRgb(0, 0, 0), 205, qRgb(205, 205, 205)},
        BlendRow{qRgb(255, 255, 255), qRgb(0, 0, 0), 75, qRgb(75, 75, 75)},
        BlendRow{qRgb(224, 224, 224), qRgb(100, 100, 100), 95, qRgb(146, 146, 146)},
        // The ends of the weight: all tile, all swatch; only the low byte of the weight counts.
        BlendRow{qRgb(12, 34, 56), qRgb(200, 150, 100), 0, qRgb(200, 150, 100)},
        BlendRow{qRgb(12, 34, 56), qRgb(200, 150, 100), 255, qRgb(12, 34, 56)},
        BlendRow{qRgb(12, 34, 56), qRgb(200, 150, 100), 256, qRgb(200, 150, 100)},
        BlendRow{qRgb(12, 34, 56), qRgb(200, 150, 100), 511, qRgb(12, 34, 56)},
        BlendRow{qRgb(12, 34, 56), qRgb(200, 150, 100), -1, qRgb(12, 34, 56)},
        // Alpha of the inputs plays no part; the result is opaque.
        BlendRow{0x00FF0000, 0x120000FF, 95, qRgb(95, 0, 160)}));

// Every channel pair at every weight of the opacity bar and at both ends: the nearest integer to
// (a * w + b * (255 - w)) / 255, found here by comparing remainders.
TEST(BlendColour, RoundsToTheNearestIntegerForEveryChannelValue)
{
    for (int w :
         {0, 1, 75, 85, 95, 105, 115, 125, 135, 145, 155, 165, 175, 185, 195, 205, 254, 255})
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b) {
                const int sum = a * w + b * (255 - w);
                int nearest = sum / 255;
                if (2 * (sum - 255 * nearest) > 255)
                    ++nearest;
                const QRgb got = BlendColour(qRgb(a, 0, 255 - a), qRgb(b, a, b), w);
                if (qRed(got) != nearest) {
                    ADD_FAILURE() << a << " over " << b << " at " << w << " gives " << qRed(got)
                                  << " instead of " << nearest;
                    return;
                }
                ASSERT_EQ(qAlpha(got), 255);
            }
}

QImage Numbered(int width, int height, std::uint32_t base)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000u | (base + std::uint32_t(y * 37 + x * 11) * 0x010305u));
    return image;
}

TEST(BlendRect, BlendsTheSquareFromBothSourcesAndNothingElse)
{
    const QImage tiles = Numbered(24, 24, 0x102030);
    const QImage swatches = Numbered(32, 8, 0x804020);
    QImage target = Numbered(20, 20, 0x000000);
    const QImage before = target;

    BlendRect(target, 5, 6, 8, tiles, 9, 10, swatches, 16, 0, 95);

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 13 && y >= 6 && y < 14;
            const QRgb expected = inside ? BlendColour(swatches.pixel(x - 5 + 16, y - 6),
                                                       tiles.pixel(x - 5 + 9, y - 6 + 10), 95)
                                         : before.pixel(x, y);
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(BlendRect, WritesOnlyWhereAllThreePicturesHaveThePixel)
{
    const QImage tiles = Numbered(16, 16, 0x102030);
    const QImage swatches = Numbered(128, 8, 0x804020);
    QImage target = Numbered(16, 16, 0x000000);
    const QImage before = target;

    // Hanging over the target's top-left corner, and over the swatch strip's right end.
    BlendRect(target, -3, -2, 8, tiles, 4, 4, swatches, 123, 0, 205);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = x + 3, dy = y + 2;
            const bool written = dx < 8 && dy < 8 && 123 + dx < 128;
            const QRgb expected = written ? BlendColour(swatches.pixel(123 + dx, dy),
                                                        tiles.pixel(4 + dx, 4 + dy), 205)
                                          : before.pixel(x, y);
            ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
        }

    // Wholly outside, or positions far enough out to overflow a careless sum: nothing changes.
    const QImage kept = target;
    BlendRect(target, 16, 0, 8, tiles, 0, 0, swatches, 0, 0, 95);
    BlendRect(target, 0, 0, 8, tiles, INT32_MIN, 0, swatches, 0, 0, 95);
    BlendRect(target, 0, 0, 8, tiles, 0, 0, swatches, INT32_MAX, 0, 95);
    BlendRect(target, 0, 0, 0, tiles, 0, 0, swatches, 0, 0, 95);
    EXPECT_EQ(target, kept);
}

TEST(BlendRect, ReadsTheTargetAsItWasWhenItIsAlsoTheSource)
{
    QImage image = Numbered(16, 8, 0x102030);
    const QImage before = image.copy();
    // Each pixel's tile is the pixel two to its left, which the same call also writes.
    BlendRect(image, 2, 0, 8, image, 0, 0, before, 8, 0, 128);
    for (int x = 2; x < 10; ++x)
        ASSERT_EQ(image.pixel(x, 3),
                  BlendColour(before.pixel(x + 6, 3), before.pixel(x - 2, 3), 128))
            << x;
}

} // namespace
