#include "mapview/MapRenderer.h"

#include "mapdata/MapTiles.h"

#include "support/SimdBuilds.h"
#include "support/TileImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// Alpha 0 on purpose: an RGB32 target must store it as 0xFF.
constexpr QRgb kEmpty = 0x00ABCDEF;
constexpr std::uint32_t kEmptyStored = 0xFFABCDEF;

// A 4BPP entry as the console stores it: tile in bits 0-9, mirror bits 10 (horizontal) and 11
// (vertical), palette in bits 12-15.
std::uint16_t Entry(int tile, bool h, bool v, int palette)
{
    return std::uint16_t((tile & 0x3FF) | (h ? 0x400 : 0) | (v ? 0x800 : 0) | (palette << 12));
}

void Append(ByteBuffer &map, std::uint16_t entry)
{
    map.push_back(std::uint8_t(entry & 0xFF));
    map.push_back(std::uint8_t(entry >> 8));
}

// The stored 32-bit words, so a missing alpha in an RGB32 picture shows up as well.
std::uint32_t Raw(const QImage &image, int x, int y)
{
    return reinterpret_cast<const std::uint32_t *>(image.constScanLine(y))[x];
}

// Compares two pictures word for word and names the first pixel that differs.
::testing::AssertionResult SamePixels(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size() || actual.depth() != 32 || expected.depth() != 32)
        return ::testing::AssertionFailure() << "size or depth differs";
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (Raw(actual, x, y) != Raw(expected, x, y))
                return ::testing::AssertionFailure()
                       << "at " << x << "," << y << ": " << std::hex << Raw(actual, x, y)
                       << " instead of " << Raw(expected, x, y);
    return ::testing::AssertionSuccess();
}

// Draws the expected picture of one cell the slow way, straight from the rules: cell `index` of
// a view `columns` cells wide shows `tile` of sheet mirrored by h and v, or the empty colour when
// the sheet has no whole picture for that tile.
void DrawExpected(QImage &view, int columns, int index, const QImage &sheet, int tile, bool h,
                  bool v)
{
    const int cx = (index % columns) * 8, cy = (index / columns) * 8;
    const int perRow = sheet.width() / 8;
    const bool pictured = perRow > 0 && tile / perRow < sheet.height() / 8;
    std::uint32_t *rows[8];
    for (int y = 0; y < 8; ++y)
        rows[y] = reinterpret_cast<std::uint32_t *>(view.scanLine(cy + y)) + cx;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rows[y][x] = pictured ? sheet.pixel((tile % perRow) * 8 + (h ? 7 - x : x),
                                                (tile / perRow) * 8 + (v ? 7 - y : y))
                                  : kEmptyStored;
}

// An askReplace that counts its calls and gives a fixed answer.
struct Asker {
    bool answer = true;
    int calls = 0;
    std::function<bool()> fn()
    {
        return [this] {
            ++calls;
            return answer;
        };
    }
};

const std::function<bool()> kMustNotAsk = [] {
    ADD_FAILURE() << "askReplace called";
    return true;
};

struct FlipRow {
    bool h, v;
};

// Each mirror setting under each build of the drawing loop.
class RenderFlip : public ::testing::TestWithParam<std::tuple<FlipRow, SimdBuild>> {
protected:
    void SetUp() override { testsupport::RunUnder(std::get<1>(GetParam()), build_); }

private:
    std::optional<ScopedSimdBuild> build_;
};

TEST_P(RenderFlip, DrawsTheTileMirroredByItsBits)
{
    const FlipRow row = std::get<0>(GetParam());
    const QImage sheet = TileSheet(4, 2); // tile 6 lies at (16, 8); no two pixels alike
    QImage target = Filled(24, 16);       // 3 x 2 cells
    ByteBuffer map;
    Append(map, Entry(6, row.h, row.v, 9));
    Append(map, Entry(3, false, false, 4));

    const MapRenderResult result = RenderMapImage(target, map, ColourMode::Bpp4, TileSet::FromPicture(sheet), kEmpty,
                                                  kMustNotAsk);

    QImage expected = Filled(24, 16);
    DrawExpected(expected, 3, 0, sheet, 6, row.h, row.v);
    DrawExpected(expected, 3, 1, sheet, 3, false, false);
    EXPECT_TRUE(SamePixels(target, expected));
    // Spot checks that do not lean on DrawExpected: the corners of the mirrored cell.
    EXPECT_EQ(target.pixel(0, 0), TilePixel(6, row.h ? 7 : 0, row.v ? 7 : 0));
    EXPECT_EQ(target.pixel(7, 0), TilePixel(6, row.h ? 0 : 7, row.v ? 7 : 0));
    EXPECT_EQ(target.pixel(0, 7), TilePixel(6, row.h ? 7 : 0, row.v ? 0 : 7));
    EXPECT_EQ(target.pixel(7, 7), TilePixel(6, row.h ? 0 : 7, row.v ? 0 : 7));
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.lastPalette, 4);
    EXPECT_EQ(result.replacedEntries, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, RenderFlip,
                         ::testing::Combine(::testing::Values(FlipRow{false, false},
                                                              FlipRow{true, false},
                                                              FlipRow{false, true},
                                                              FlipRow{true, true}),
                                            testsupport::EachSimdBuild()),
                         [](const auto &info) {
                             const FlipRow row = std::get<0>(info.param);
                             return std::string(row.h ? "H" : "") + (row.v ? "V" : "")
                                    + (row.h || row.v ? "" : "None")
                                    + testsupport::SimdBuildName(std::get<1>(info.param));
                         });

// The whole render and the render of single entries, under each build of the drawing loop.
class MapImageRender : public testsupport::UnderEachSimdBuild {};
class MapEntriesRender : public testsupport::UnderEachSimdBuild {};

// A view of 5 x 2 whole cells with a strip of 3 columns and 5 rows that is not a whole cell.
constexpr int kViewWidth = 43, kViewHeight = 21, kViewColumns = 5, kViewCells = 10;

TEST_P(MapImageRender, ShortBufferDrawsRowByRowAndLeavesTheRest)
{
    const QImage sheet = TileSheet(4, 4);
    QImage target = Filled(kViewWidth, kViewHeight);
    const QImage shared = target; // must not see the render
    ByteBuffer map;
    for (int i = 0; i < 7; ++i)
        Append(map, Entry(15 - i, i % 2 == 1, i % 3 == 1, i));
    map.push_back(0x05); // half an entry is ignored
    const ByteBuffer before = map;

    const MapRenderResult result = RenderMapImage(target, map, ColourMode::Bpp4, TileSet::FromPicture(sheet), kEmpty,
                                                  kMustNotAsk);

    QImage expected = Filled(kViewWidth, kViewHeight);
    for (int i = 0; i < 7; ++i)
        DrawExpected(expected, kViewColumns, i, sheet, 15 - i, i % 2 == 1, i % 3 == 1);
    EXPECT_TRUE(SamePixels(target, expected));
    EXPECT_TRUE(SamePixels(shared, Filled(kViewWidth, kViewHeight)));
    EXPECT_EQ(map, before);
    EXPECT_EQ(result.lastPalette, 6);
    EXPECT_EQ(result.replacedEntries, 0);
}

TEST_P(MapImageRender, EntriesBeyondTheViewAreCheckedButNotDrawn)
{
    const QImage sheet = TileSheet(4, 4); // 16 tiles
    QImage target = Filled(kViewWidth, kViewHeight);
    ByteBuffer map;
    for (int i = 0; i < kViewCells; ++i)
        Append(map, Entry(i + 2, i % 2 == 0, i % 4 < 2, i + 1));
    Append(map, Entry(3, true, false, 12));   // in range
    Append(map, Entry(40, false, true, 13));  // out of range
    Append(map, Entry(17, true, true, 14));   // out of range
    const ByteBuffer before = map;
    Asker asker;

    const MapRenderResult result = RenderMapImage(target, map, ColourMode::Bpp4, TileSet::FromPicture(sheet), kEmpty,
                                                  asker.fn());

    QImage expected = Filled(kViewWidth, kViewHeight);
    for (int i = 0; i < kViewCells; ++i)
        DrawExpected(expected, kViewColumns, i, sheet, i + 2, i % 2 == 0, i % 4 < 2);
    EXPECT_TRUE(SamePixels(target, expected));
    EXPECT_EQ(asker.calls, 1);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.replacedEntries, 2);
    EXPECT_EQ(result.lastPalette, kViewCells); // the last entry drawn
    ByteBuffer replaced = before;
    for (std::size_t i = 2 * (kViewCells + 1); i < replaced.size(); ++i)
        replaced[i] = 0;
    EXPECT_EQ(map, replaced);
}

// With 64 tiles, tile 64 has no picture but is in range; 65 and above are out of range.
struct OutOfRangeMap {
    ByteBuffer map;
    QImage sheet = TileSheet(8, 8);
    OutOfRangeMap()
    {
        Append(map, Entry(64, true, true, 2));  // empty cell, never asked about
        Append(map, Entry(65, true, false, 5)); // out of range
        Append(map, Entry(63, false, true, 7));
        Append(map, Entry(1023, false, true, 9)); // out of range
        Append(map, Entry(100, true, true, 4));   // out of range, the last entry
    }
};

TEST_P(MapImageRender, OutOfRangeTilesAreReplacedAfterOneQuestion)
{
    OutOfRangeMap m;
    QImage target = Filled(24, 16);
    Asker asker;

    const MapRenderResult result = RenderMapImage(target, m.map, ColourMode::Bpp4, TileSet::FromPicture(m.sheet),
                                                  kEmpty, asker.fn());

    EXPECT_EQ(asker.calls, 1);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.replacedEntries, 3);
    EXPECT_EQ(result.lastPalette, 0);
    ByteBuffer expectedMap;
    Append(expectedMap, Entry(64, true, true, 2));
    Append(expectedMap, 0);
    Append(expectedMap, Entry(63, false, true, 7));
    Append(expectedMap, 0);
    Append(expectedMap, 0);
    EXPECT_EQ(m.map, expectedMap);

    QImage expected = Filled(24, 16);
    DrawExpected(expected, 3, 0, m.sheet, 64, true, true); // has no picture: empty colour
    DrawExpected(expected, 3, 1, m.sheet, 0, false, false);
    DrawExpected(expected, 3, 2, m.sheet, 63, false, true);
    DrawExpected(expected, 3, 3, m.sheet, 0, false, false);
    DrawExpected(expected, 3, 4, m.sheet, 0, false, false);
    EXPECT_TRUE(SamePixels(target, expected));
    EXPECT_EQ(Raw(target, 3, 3), kEmptyStored);
}

TEST_P(MapImageRender, TileJustPastTheLastOneIsDrawnEmptyWithoutAsking)
{
    OutOfRangeMap m;
    m.map.resize(2); // tile 64 only
    QImage target = Filled(16, 8);
    const MapRenderResult result = RenderMapImage(target, m.map, ColourMode::Bpp4, TileSet::FromPicture(m.sheet),
                                                  kEmpty, kMustNotAsk);
    QImage expected = Filled(16, 8);
    DrawExpected(expected, 2, 0, m.sheet, 64, false, false);
    EXPECT_TRUE(SamePixels(target, expected));
    EXPECT_EQ(result.replacedEntries, 0);
    EXPECT_EQ(result.lastPalette, 2);
}

TEST_P(MapImageRender, RefusingToReplaceCancelsAndKeepsTheMap)
{
    OutOfRangeMap m;
    const ByteBuffer before = m.map;
    QImage target = Filled(24, 16);
    Asker asker{false};

    const MapRenderResult result = RenderMapImage(target, m.map, ColourMode::Bpp4, TileSet::FromPicture(m.sheet),
                                                  kEmpty, asker.fn());

    EXPECT_EQ(asker.calls, 1);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(m.map, before);
    // The render stops at the first out-of-range entry: nothing after it is drawn.
    QImage expected = Filled(24, 16);
    DrawExpected(expected, 3, 0, m.sheet, 64, false, false);
    EXPECT_TRUE(SamePixels(target, expected));
}

TEST_P(MapImageRender, WithoutAnAskerOutOfRangeTilesAreReplaced)
{
    OutOfRangeMap m;
    QImage target = Filled(24, 16);
    const MapRenderResult result = RenderMapImage(target, m.map, ColourMode::Bpp4, TileSet::FromPicture(m.sheet),
                                                  kEmpty, {});
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.replacedEntries, 3);
    EXPECT_EQ(m.map[2], 0);
    EXPECT_EQ(m.map[3], 0);
}

// A new map is asked about before it is shown, by the rules of the tile set's entries: the render
// must ask exactly where they find a tile beyond the tile set, and after a Yes leave the map they
// leave, or a map asked about would be asked again or kept with tiles that should have gone.
TEST_P(MapImageRender, AsksAndReplacesExactlyWhereTheMapsTileRulesSay)
{
    OutOfRangeMap m;
    ByteBuffer pastTheView; // 2 cells of view, 4 entries
    for (int tile : {1, 2, 3, 65})
        Append(pastTheView, Entry(tile, false, false, 1));
    struct Case {
        const char *name;
        ByteBuffer map;
        ColourMode mode;
        QImage sheet;
    };
    const Case cases[] = {
        {"mixed", m.map, ColourMode::Bpp4, m.sheet},
        {"only at the count", ByteBuffer{64, 0}, ColourMode::Bpp4, m.sheet},
        {"beyond the view", pastTheView, ColourMode::Bpp4, m.sheet},
        {"8BPP Text", m.map, ColourMode::Bpp8Text, m.sheet},
        {"8BPP", ByteBuffer{200, 255, 3}, ColourMode::Bpp8, m.sheet},
        {"no tile set", ByteBuffer{0, 0, 1, 0}, ColourMode::Bpp4, QImage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer rendered = c.map;
        QImage target = Filled(16, 8);
        Asker asker;
        RenderMapImage(target, rendered, c.mode, TileSet::FromPicture(c.sheet), kEmpty, asker.fn());
        const qint64 tileCount = TileSet::FromPicture(c.sheet).tileCount;
        EXPECT_EQ(asker.calls == 1, NamesTilesBeyond(c.map, c.mode, tileCount));
        ByteBuffer replaced = c.map;
        ReplaceTilesBeyond(replaced, c.mode, tileCount);
        EXPECT_EQ(rendered, replaced);
    }
}

struct PaletteRow {
    const char *name;
    std::vector<int> palettes; // one entry of tile 1 per palette
    int width, height;         // of the view
    int lastPalette;
};

class RenderLastPalette : public ::testing::TestWithParam<PaletteRow> {};

TEST_P(RenderLastPalette, IsThePaletteOfTheLastEntryDrawn)
{
    const PaletteRow &row = GetParam();
    ByteBuffer map;
    for (int p : row.palettes)
        Append(map, Entry(1, false, false, p));
    QImage target = Filled(row.width, row.height);
    const MapRenderResult result = RenderMapImage(target, map, ColourMode::Bpp4, TileSet::FromPicture(TileSheet(2, 1)),
                                                  kEmpty, kMustNotAsk);
    EXPECT_EQ(result.lastPalette, row.lastPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenderLastPalette,
    ::testing::Values(PaletteRow{"NoEntries", {}, 16, 16, -1},
                      PaletteRow{"Highest", {3, 15}, 16, 16, 15},
                      PaletteRow{"Zero", {15, 0}, 16, 16, 0},
                      PaletteRow{"Middle", {0, 11, 5}, 16, 16, 5},
                      PaletteRow{"NoWholeCell", {4}, 7, 7, -1},
                      PaletteRow{"OneBeyondTheView", {6, 9}, 8, 8, 6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(MapImageRender, EightBitEntriesAreTileNumbersOnly)
{
    const QImage sheet = TileSheet(8, 8); // 64 tiles
    QImage target = Filled(24, 16);       // 6 cells
    // As 16-bit entries these would carry mirror bits and out-of-range tiles.
    ByteBuffer map = {5, 0x0C, 63, 64, 200, 0x2F, 0xFF, 0xFF};
    const ByteBuffer before = map;

    const MapRenderResult result = RenderMapImage(target, map, ColourMode::Bpp8, TileSet::FromPicture(sheet), kEmpty,
                                                  kMustNotAsk);

    QImage expected = Filled(24, 16);
    for (int i = 0; i < 6; ++i)
        DrawExpected(expected, 3, i, sheet, map[i], false, false); // 64 and 200 are empty
    EXPECT_TRUE(SamePixels(target, expected));
    EXPECT_EQ(map, before);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.lastPalette, -1);
    EXPECT_EQ(result.replacedEntries, 0);
}

TEST_P(MapImageRender, ReadsOtherFormatsAndConvertsTheTarget)
{
    const QImage sheet = TileSheet(2, 2).convertToFormat(QImage::Format_RGB888);
    QImage target = Filled(16, 8).convertToFormat(QImage::Format_RGB888);
    ByteBuffer map;
    Append(map, Entry(3, true, false, 0));
    Append(map, Entry(4, false, false, 0)); // one past the last tile: empty
    RenderMapImage(target, map, ColourMode::Bpp4, TileSet::FromPicture(sheet), kEmpty, kMustNotAsk);

    ASSERT_EQ(target.format(), QImage::Format_RGB32);
    QImage expected = Filled(16, 8);
    DrawExpected(expected, 2, 0, TileSheet(2, 2), 3, true, false);
    DrawExpected(expected, 2, 1, TileSheet(2, 2), 4, false, false);
    EXPECT_TRUE(SamePixels(target, expected));
}

// Odd and too small pictures on both sides: every cell still follows the rules, and nothing is
// read or written outside either image (the sanitizer build checks the latter).
TEST_P(MapImageRender, OddSizesFollowTheRules)
{
    const QSize sheets[] = {{0, 0},  {1, 1},   {7, 64},  {64, 7}, {9, 17},
                            {12, 20}, {16, 8}, {8, 8200}, {8200, 8}};
    const QSize targets[] = {{0, 0}, {5, 5}, {8, 8}, {13, 9}, {24, 17}};
    struct E {
        int tile;
        bool h, v;
    };
    const E entries[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true},
                         {4, false, false}, {7, true, false}, {1023, true, true}};

    for (const QSize &sheetSize : sheets) {
        QImage sheet;
        if (!sheetSize.isEmpty()) {
            sheet = QImage(sheetSize, QImage::Format_RGB32);
            for (int y = 0; y < sheet.height(); ++y)
                for (int x = 0; x < sheet.width(); ++x)
                    sheet.setPixel(x, y, 0xFF000000u | QRgb(y * sheet.width() + x));
        }
        const int tileCount = sheetSize.width() * sheetSize.height() / 64;
        for (const QSize &targetSize : targets)
            for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
                SCOPED_TRACE(testing::Message()
                             << "sheet " << sheetSize.width() << "x" << sheetSize.height()
                             << ", view " << targetSize.width() << "x" << targetSize.height()
                             << (mode == ColourMode::Bpp4 ? ", 4BPP" : ", 8BPP"));
                const int columns = targetSize.width() / 8;
                const int cells = columns * (targetSize.height() / 8);
                QImage target = targetSize.isEmpty() ? QImage()
                                                     : Filled(targetSize.width(), targetSize.height());
                QImage expected = target.copy();
                ByteBuffer map;
                int outOfRange = 0;
                int index = 0;
                for (const E &e : entries) {
                    const bool replace = mode == ColourMode::Bpp4 && e.tile > tileCount;
                    outOfRange += replace;
                    const int tile = mode == ColourMode::Bpp8 ? e.tile & 0xFF : replace ? 0 : e.tile;
                    const bool mirrors = mode == ColourMode::Bpp4 && !replace;
                    if (index < cells)
                        DrawExpected(expected, columns, index, sheet, tile, mirrors && e.h,
                                     mirrors && e.v);
                    ++index;
                    if (mode == ColourMode::Bpp4)
                        Append(map, Entry(e.tile, e.h, e.v, 1));
                    else
                        map.push_back(std::uint8_t(e.tile));
                }
                Asker asker;
                const MapRenderResult result =
                    RenderMapImage(target, map, mode, TileSet::FromPicture(sheet), kEmpty, asker.fn());
                EXPECT_EQ(asker.calls, outOfRange > 0 ? 1 : 0);
                EXPECT_EQ(result.replacedEntries, outOfRange);
                if (!targetSize.isEmpty()) {
                    EXPECT_TRUE(SamePixels(target, expected));
                }
            }
    }
}

TEST_P(MapEntriesRender, DrawsTheSpansCellsAsTheWholeRenderDoesAndNothingElse)
{
    const QImage sheet = TileSheet(16, 8); // 128 tiles
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text}) {
        SCOPED_TRACE(int(mode));
        const int columns = 7, rows = 5;
        ByteBuffer map;
        for (int n = 0; n < columns * rows; ++n) {
            // Every mirror, palettes, and tile 128, one past the sheet's last: drawn empty, and
            // not yet out of range for the whole render's question.
            const int tile = (n * 37) % 129;
            if (BytesPerEntry(mode) == 2)
                Append(map, Entry(tile, n & 1, n & 2, n % 16));
            else
                map.push_back(std::uint8_t(tile));
        }
        QImage whole(8 * columns, 8 * rows, QImage::Format_RGB32);
        whole.fill(0xFF000000u);
        ByteBuffer copy = map;
        RenderMapImage(whole, copy, mode, TileSet::FromPicture(sheet), kEmpty, kMustNotAsk);

        QImage cells(whole.size(), QImage::Format_RGB32);
        cells.fill(0xFF123456u);
        const std::vector<EntrySpan> spans{{3, 2}, {10, 1}, {33, 5}}; // the last runs past the map
        RenderMapEntries(cells, map, mode, TileSet::FromPicture(sheet), kEmpty, spans);
        for (int n = 0; n < columns * rows; ++n) {
            const bool drawn = n == 3 || n == 4 || n == 10 || n >= 33;
            const QRect cell((n % columns) * 8, (n / columns) * 8, 8, 8);
            if (drawn)
                EXPECT_TRUE(SamePixels(cells.copy(cell), whole.copy(cell))) << "cell " << n;
            else
                EXPECT_EQ(Raw(cells, cell.x(), cell.y()), 0xFF123456u) << "cell " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, MapImageRender, testsupport::EachSimdBuild(),
                         testsupport::SimdBuildTestName);
INSTANTIATE_TEST_SUITE_P(Builds, MapEntriesRender, testsupport::EachSimdBuild(),
                         testsupport::SimdBuildTestName);

} // namespace
