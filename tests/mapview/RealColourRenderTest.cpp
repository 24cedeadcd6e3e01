// The whole map and single cells drawn in the console's colours, under each build of the drawing
// loop, against the map worked out one pixel at a time from the colour numbers and the placed
// colours: every bank, the four mirrorings, the marker, the backdrop given and not, tiles without a
// picture, and the modes whose tiles take no palette.
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "palette/PaletteSet.h"

#include "support/ConsoleColours.h"
#include "support/SimdBuilds.h"
#include "support/TileImages.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 9;
constexpr int kSheetColumns = 4;
constexpr int kSheetRows = 3;
constexpr QRgb kEmpty = 0xFFABCDEF;

TileSet IndexedTiles(const QImage &numbers)
{
    // The tile set's own colours are none of the placed ones: a cell drawn from them shows.
    return TileSet::FromPicture(numbers.convertToFormat(QImage::Format_RGB32), numbers, OwnTable());
}

PaletteColours Resolved(const QList<BankColours> &placed)
{
    PaletteSet set;
    for (const BankColours &file : placed)
        set.place({QStringLiteral("p.pal"), file.bank, file.colours});
    return set.colours();
}

// Entry n: a tile of the sheet or the tile count itself (no picture), each mirroring, every bank.
ByteBuffer MixedMap(ColourMode mode)
{
    const int tiles = kSheetColumns * kSheetRows;
    ByteBuffer map;
    for (int n = 0; n < kColumns * kRows; ++n) {
        const int tile = (n * 7) % (tiles + 1);
        if (!HasSixteenBitEntries(mode)) {
            map.push_back(std::uint8_t(tile));
            continue;
        }
        const unsigned value = unsigned(tile) | unsigned(n % 4) << 10 | unsigned((5 * n + 3) % 16) << 12;
        map.push_back(std::uint8_t(value & 0xFF));
        map.push_back(std::uint8_t(value >> 8));
    }
    return map;
}

::testing::AssertionResult SamePixels(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "cell " << x / 8 << "," << y / 8 << " pixel " << x % 8
                                                     << "," << y % 8 << ": " << std::hex << actual.pixel(x, y)
                                                     << " instead of " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

class RealColourRender : public UnderEachSimdBuild {};

TEST_P(RealColourRender, EveryCellIsItsBanksColoursMirroredByItsBits)
{
    const QList<BankColours> titleScreen = {{13, SeededColours(16, 1)}, {14, SeededColours(9, 2)}};
    const QList<BankColours> withBackdrop = {{13, SeededColours(16, 1)}, {14, SeededColours(9, 2)},
                                             {0, SeededColours(1, 3)}};
    // Files overlapping: the later one wins over the start of bank 5.
    const QList<BankColours> overBanks = {{4, SeededColours(48, 4)}, {5, SeededColours(3, 5)},
                                          {0, SeededColours(16, 6)}};
    const struct {
        const char *label;
        ColourMode mode;
        bool fourBitNumbers;
        QList<BankColours> placed;
    } cases[] = {
        {"4BPP, numbers 0 to 15, no backdrop", ColourMode::Bpp4, true, titleScreen},
        {"4BPP, numbers 0 to 15, backdrop given", ColourMode::Bpp4, true, withBackdrop},
        {"4BPP, numbers over banks", ColourMode::Bpp4, false, overBanks},
        {"8BPP, numbers over banks", ColourMode::Bpp8, false, overBanks},
        {"8BPP, numbers 0 to 15, no backdrop", ColourMode::Bpp8, true, titleScreen},
        {"8BPP Text with palette bits, numbers over banks", ColourMode::Bpp8Text, false, overBanks},
        {"8BPP Text with palette bits, numbers 0 to 15", ColourMode::Bpp8Text, true, withBackdrop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QImage numbers = TileNumbers(kSheetColumns, kSheetRows, c.fourBitNumbers);
        const TileSet tiles = IndexedTiles(numbers);
        ByteBuffer map = MixedMap(c.mode);
        const QImage expected = ConsoleMap(numbers, map, kColumns, kRows, c.mode, c.placed, kEmpty);

        RealColourSources sources;
        sources.setSource(tiles, Resolved(c.placed), c.mode);
        QImage whole(kColumns * 8, kRows * 8, QImage::Format_RGB32);
        whole.fill(0);
        const ByteBuffer before = map;
        RenderMapImage(whole, map, c.mode, tiles, kEmpty, {}, &sources);
        EXPECT_TRUE(SamePixels(whole, expected));
        EXPECT_EQ(map, before);

        // Cells drawn alone, over a picture of something else, are drawn as the whole map draws
        // them; the others are left as they were.
        QImage cells(whole.size(), QImage::Format_RGB32);
        cells.fill(0xFF010203);
        const std::vector<EntrySpan> spans = {{0, 1}, {17, 30}, {kColumns * kRows - 1, 5}};
        RenderMapEntries(cells, map, c.mode, tiles, kEmpty, spans, &sources);
        for (int n = 0; n < kColumns * kRows; ++n) {
            const bool drawn = n == 0 || (n >= 17 && n < 47) || n == kColumns * kRows - 1;
            const QRect cell((n % kColumns) * 8, (n / kColumns) * 8, 8, 8);
            EXPECT_TRUE(SamePixels(cells.copy(cell), drawn ? expected.copy(cell) : Filled(8, 8, 0xFF010203)))
                << "entry " << n;
        }
    }
}

TEST_P(RealColourRender, NewColoursAndAnotherBackgroundAreDrawnFromTheStart)
{
    const QImage numbers = TileNumbers(kSheetColumns, kSheetRows, true);
    const TileSet tiles = IndexedTiles(numbers);
    ByteBuffer map = MixedMap(ColourMode::Bpp4);
    const QList<BankColours> first = {{13, SeededColours(16, 1)}};
    const QList<BankColours> second = {{13, SeededColours(16, 7)}, {2, SeededColours(16, 8)}};
    RealColourSources sources;
    QImage view(kColumns * 8, kRows * 8, QImage::Format_RGB32);

    sources.setSource(tiles, Resolved(first), ColourMode::Bpp4);
    RenderMapImage(view, map, ColourMode::Bpp4, tiles, kEmpty, {}, &sources);
    EXPECT_TRUE(SamePixels(view, ConsoleMap(numbers, map, kColumns, kRows, ColourMode::Bpp4, first, kEmpty)));

    // The tables kept from the first render must not survive the pictures they were made for.
    sources.setSource(tiles, Resolved(second), ColourMode::Bpp4);
    RenderMapImage(view, map, ColourMode::Bpp4, tiles, 0xFF00FF00, {}, &sources);
    EXPECT_TRUE(SamePixels(view, ConsoleMap(numbers, map, kColumns, kRows, ColourMode::Bpp4, second, 0xFF00FF00)));

    // Out of range tiles become tile 0 of bank 0 unmirrored, drawn in bank 0's colours.
    ByteBuffer outOfRange(2 * kColumns * kRows, 0);
    outOfRange[0] = 0xFF;
    outOfRange[1] = 0xD3; // tile 1023, mirrored both ways, bank 13
    RenderMapImage(view, outOfRange, ColourMode::Bpp4, tiles, kEmpty, {}, &sources);
    EXPECT_EQ(outOfRange, ByteBuffer(2 * kColumns * kRows, 0));
    EXPECT_TRUE(SamePixels(view, ConsoleMap(numbers, outOfRange, kColumns, kRows, ColourMode::Bpp4, second, kEmpty)));
}

TEST_P(RealColourRender, ATileSetWithoutNumbersIsDrawnInItsOwnColours)
{
    const QImage numbers = TileNumbers(kSheetColumns, kSheetRows, true);
    const TileSet own = TileSet::FromPicture(numbers.convertToFormat(QImage::Format_RGB32));
    ByteBuffer map = MixedMap(ColourMode::Bpp4);
    RealColourSources sources;
    sources.setSource(own, Resolved({{0, SeededColours(16, 1)}}), ColourMode::Bpp4);
    ASSERT_FALSE(sources.isUsable());
    QImage withSources(kColumns * 8, kRows * 8, QImage::Format_RGB32);
    withSources.fill(0);
    QImage without = withSources.copy();
    RenderMapImage(withSources, map, ColourMode::Bpp4, own, kEmpty, {}, &sources);
    RenderMapImage(without, map, ColourMode::Bpp4, own, kEmpty, {});
    EXPECT_TRUE(SamePixels(withSources, without));
}

INSTANTIATE_TEST_SUITE_P(Builds, RealColourRender, EachSimdBuild(), SimdBuildTestName);

} // namespace
