#include "palette/PaletteMapRenderer.h"

#include "mapdata/MapPalettes.h"
#include "mapdata/YetAnotherModule.h"
#include "palette/PaletteStrip.h"
#include "support/SimdBuilds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

std::uint32_t Word(const QImage &image, int x, int y)
{
    return reinterpret_cast<const std::uint32_t *>(image.constScanLine(y))[x];
}

std::string Hex(std::uint32_t word)
{
    return QString::number(word, 16).toStdString();
}

// Random pixels, with random bytes where alpha is kept too: the render must still store 0xFF.
QImage RandomPicture(int width, int height, std::mt19937 &random)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = std::uint32_t(random());
    }
    return image;
}

ByteBuffer RandomMap(int entries, std::mt19937 &random)
{
    ByteBuffer map(std::size_t(entries) * 2);
    for (std::uint8_t &b : map)
        b = std::uint8_t(random());
    return map;
}

// The palette map the slow way, one pixel at a time: every cell blends the swatch of its entry's
// palette (high byte div 16; palette 0 where the buffer has no whole entry) over its tile pixels.
QImage ReferencePaletteMap(const QImage &tileMap, const ByteBuffer &map, const QImage &swatches,
                           int weight)
{
    const int columns = tileMap.width() / 8, rows = tileMap.height() / 8;
    QImage out(tileMap.size(), QImage::Format_RGB32);
    out.fill(0xFF000000u);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::size_t high = 2 * (std::size_t(r) * columns + c) + 1;
            const int p = high < map.size() ? map[high] / 16 : 0;
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    out.setPixel(8 * c + dx, 8 * r + dy,
                                 YetAnotherModule::BlendColour(
                                     swatches.pixel(8 * p + dx, dy),
                                     tileMap.pixel(8 * c + dx, 8 * r + dy), weight));
        }
    return out;
}

// Compares the stored words of the given area and names the first pixel that differs.
::testing::AssertionResult SameWords(const QImage &actual, const QImage &expected,
                                     const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Word(actual, x, y) != Word(expected, x, y))
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << Hex(Word(actual, x, y))
                       << " instead of " << Hex(Word(expected, x, y));
    return ::testing::AssertionSuccess();
}

// Every case runs under each build of the blend loop.
class PaletteMapRender : public testsupport::UnderEachSimdBuild {};

TEST_P(PaletteMapRender, MatchesThePixelByPixelBlendOnRandomMaps)
{
    std::mt19937 random(20240609);
    const QImage strip = PaletteStripImage();
    const QImage anySwatches = RandomPicture(128, 8, random);
    struct Size {
        int columns, rows;
    } sizes[] = {{1, 1}, {30, 20}, {37, 11}, {19, 23}, {2, 33}};
    for (const Size &size : sizes) {
        const QImage tileMap = RandomPicture(8 * size.columns, 8 * size.rows, random);
        const ByteBuffer map = RandomMap(size.columns * size.rows, random);
        // The bar's weights, both ends, and two off the bar's grid of tens, where a rounding
        // slip that the multiples of five hide would show.
        for (int weight :
             {0, 1, 75, 85, 95, 105, 115, 125, 128, 135, 145, 155, 165, 175, 185, 195, 205, 255}) {
            for (const QImage *swatches : {&strip, &anySwatches}) {
                QImage palMap = RandomPicture(tileMap.width(), tileMap.height(), random);
                ASSERT_TRUE(RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4,
                                                  *swatches, weight));
                ASSERT_EQ(palMap.format(), QImage::Format_RGB32);
                ASSERT_TRUE(SameWords(palMap, ReferencePaletteMap(tileMap, map, *swatches, weight),
                                      palMap.rect()))
                    << size.columns << "x" << size.rows << " at weight " << weight;
            }
        }
    }
}

TEST_P(PaletteMapRender, DrawsOnlyWholeCellsOfBothPicturesAndReadsMissingEntriesAsPaletteZero)
{
    std::mt19937 random(7);
    const QImage strip = PaletteStripImage();
    const QImage tileMap = RandomPicture(8 * 6, 8 * 5, random);
    // Only the first two rows of entries and part of the third.
    ByteBuffer map = RandomMap(6 * 2 + 3, random);
    map.push_back(0xF0); // half an entry: cell (3, 2) reads as palette 0 too
    const QImage expected = ReferencePaletteMap(tileMap, map, strip, 95);

    // A palette map of another size and format: converted, drawn where both have whole cells.
    const QImage start =
        RandomPicture(8 * 4 + 5, 8 * 7, random).convertToFormat(QImage::Format_ARGB32);
    QImage palMap = start;
    ASSERT_TRUE(RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4, strip, 95));
    ASSERT_EQ(palMap.format(), QImage::Format_RGB32);
    const QImage startRgb = start.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(SameWords(palMap, expected, QRect(0, 0, 32, 40)));
    EXPECT_TRUE(SameWords(palMap, startRgb, QRect(32, 0, 5, 56)));
    EXPECT_TRUE(SameWords(palMap, startRgb, QRect(0, 40, 37, 16)));

    // Sharing its pixels with the tile map: drawn from the pixels as they were, tile map intact.
    const QImage tilesBefore = tileMap.copy();
    QImage shared = tileMap;
    ASSERT_TRUE(RenderPaletteMapImage(shared, shared, map, ColourMode::Bpp4, strip, 95));
    EXPECT_TRUE(SameWords(shared, expected, shared.rect()));
    EXPECT_TRUE(SameWords(tileMap, tilesBefore, tileMap.rect()));
}

TEST_P(PaletteMapRender, DrawsNothingForEightBitMapsOrASwatchPictureShorterThanTheStrip)
{
    std::mt19937 random(11);
    const QImage tileMap = RandomPicture(64, 64, random);
    const ByteBuffer map = RandomMap(64, random);
    const QImage start = RandomPicture(64, 64, random);
    const QImage strip = PaletteStripImage();
    QImage palMap = start;
    EXPECT_FALSE(RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp8, strip, 95));
    EXPECT_FALSE(RenderPaletteMapCell(palMap, tileMap, map, ColourMode::Bpp8, 0, 0, strip, 95));
    for (const QImage &cut : {strip.copy(0, 0, 120, 8), strip.copy(0, 0, 128, 7)}) {
        EXPECT_FALSE(RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4, cut, 95));
        EXPECT_FALSE(RenderPaletteMapCell(palMap, tileMap, map, ColourMode::Bpp4, 1, 1, cut, 95));
    }
    EXPECT_EQ(palMap, start);
}

TEST_P(PaletteMapRender, PaintingOneCellRedrawsThatCellAlone)
{
    std::mt19937 random(3);
    const QImage strip = PaletteStripImage();
    const QImage tileMap = RandomPicture(8 * 9, 8 * 7, random);
    ByteBuffer map = RandomMap(9 * 7, random);
    QImage palMap(tileMap.size(), QImage::Format_RGB32);
    ASSERT_TRUE(RenderPaletteMapImage(palMap, tileMap, map, ColourMode::Bpp4, strip, 135));

    for (int palette = 0; palette < 16; ++palette) {
        const int column = (palette * 5) % 9, row = (palette * 3) % 7;
        const QImage before = palMap.copy();
        ASSERT_TRUE(SetCellPalette(map, column, row, 9, palette));
        ASSERT_TRUE(RenderPaletteMapCell(palMap, tileMap, map, ColourMode::Bpp4, column, row,
                                         strip, 135));
        const QImage full = ReferencePaletteMap(tileMap, map, strip, 135);
        const QRect cell(8 * column, 8 * row, 8, 8);
        ASSERT_TRUE(SameWords(palMap, full, palMap.rect())) << "palette " << palette;
        int changedOutside = 0;
        for (int y = 0; y < palMap.height(); ++y)
            for (int x = 0; x < palMap.width(); ++x)
                changedOutside += !cell.contains(x, y) && Word(palMap, x, y) != Word(before, x, y);
        ASSERT_EQ(changedOutside, 0) << "palette " << palette;
    }

    // Cells outside the map draw nothing.
    const QImage kept = palMap.copy();
    for (QPoint outside : {QPoint(-1, 0), QPoint(9, 0), QPoint(0, 7), QPoint(0, -1)})
        EXPECT_FALSE(RenderPaletteMapCell(palMap, tileMap, map, ColourMode::Bpp4, outside.x(),
                                          outside.y(), strip, 135));
    EXPECT_EQ(palMap, kept);
}

INSTANTIATE_TEST_SUITE_P(Builds, PaletteMapRender, testsupport::EachSimdBuild(),
                         testsupport::SimdBuildTestName);

} // namespace
