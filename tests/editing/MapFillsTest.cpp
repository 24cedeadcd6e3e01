// The flood fill's regions (walls, corners, entries told apart by flips or palette or not, 8BPP,
// the largest map, a path that winds across it), the brush repeated over a region or a rectangle,
// and the brush's entries as a stamp writes them.
#include "editing/MapFills.h"

#include "EditingMaps.h"
#include "editing/BrushEntries.h"
#include "support/QtPrinters.h"
#include "support/TileImages.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <deque>
#include <string>

using namespace editingtests;

namespace {

// Map pictures: a letter a cell. 'a' is tile 5 plain, 'h' the same tile flipped, 'p' the same
// tile in palette 3, '#' tile 9. In 8BPP 'a' is 5 and '#' 9.
std::uint16_t Legend(char c)
{
    // Any letter not listed draws tile 9, the wall. The 8BPP pictures use only 'a' and '#', since
    // flips and palettes lie above the one byte.
    switch (c) {
    case 'a':
        return 0x0005;
    case 'h':
        return 0x0405;
    case 'p':
        return 0x3005;
    default:
        return 0x0009;
    }
}

struct Picture {
    MapSize size;
    ByteBuffer map;
};

// The width is taken from the first row, so there must be at least one row and all must be of
// equal length, or the entries would not fill the size.
Picture Draw(const std::vector<std::string> &rows, ColourMode mode)
{
    Entries entries;
    for (const std::string &row : rows)
        for (const char c : row)
            entries.push_back(Legend(c));
    return {{int(rows.front().size()), int(rows.size())}, MapOf(entries, mode)};
}

// The region as a picture: '*' inside, '.' outside.
std::vector<std::string> Shown(const FloodRegion &region, MapSize size)
{
    // Starts with every cell outside and marks only what the region lists, so a region without
    // cells, as for a press off the map, shows as dots throughout.
    std::vector<std::string> rows(std::size_t(size.height), std::string(std::size_t(size.width), '.'));
    for (std::size_t n = 0; n < region.cells.size(); ++n)
        if (region.cells[n])
            rows[n / std::size_t(size.width)][n % std::size_t(size.width)] = '*';
    return rows;
}

// The region as the plainest search finds it, one cell at a time off a queue.
std::vector<std::uint8_t> ReferenceRegion(const ByteBuffer &map, MapSize size, ColourMode mode, QPoint pressed,
                                          FloodMatch match)
{
    // Matching by tile drops the flip and palette bits of a 16-bit entry. In 8BPP the whole byte
    // is the tile, so nothing is masked off and both ways of matching agree.
    const std::uint16_t mask = match == FloodMatch::TileNumber && HasSixteenBitEntries(mode) ? kTileMask : 0xFFFF;
    const auto key = [&](int x, int y) { return ReadEntry(map, std::size_t(y * size.width + x), mode) & mask; };
    std::vector<std::uint8_t> seen(std::size_t(size.width * size.height), 0);
    const auto wanted = key(pressed.x(), pressed.y());
    std::deque<QPoint> queue{pressed};
    // A cell is marked when it is queued, not when it is taken off, so it enters the queue once
    // even if several neighbours reach it. The pressed cell must lie inside the map, as it is used
    // as an index unchecked.
    seen[std::size_t(pressed.y() * size.width + pressed.x())] = 1;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        // Only the four sides are neighbours; adding the diagonals would let a fill slip between
        // two walls that meet at a corner.
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            // This has to come before the cell is looked up: with cells stored row by row, a
            // column equal to the width would silently read the first cell of the next row.
            if (q.x() < 0 || q.y() < 0 || q.x() >= size.width || q.y() >= size.height)
                continue;
            // A reference into the flags, so setting it below marks the cell itself.
            std::uint8_t &s = seen[std::size_t(q.y() * size.width + q.x())];
            if (!s && key(q.x(), q.y()) == wanted) {
                s = 1;
                queue.push_back(q);
            }
        }
    }
    return seen;
}

// One case for the test below: map and region are pictures of the same size, the region with '*'
// for each cell that should be taken.
struct RegionRow {
    const char *what;
    ColourMode mode;
    FloodMatch match;
    QPoint pressed;
    std::vector<std::string> map;
    std::vector<std::string> region;
};

class Region : public ::testing::TestWithParam<RegionRow> {};

TEST_P(Region, TakesTheLikeCellsReachedSideBySide)
{
    const RegionRow &row = GetParam();
    const Picture picture = Draw(row.map, row.mode);
    const FloodRegion region = FindFloodRegion(picture.map, picture.size, row.mode, row.pressed, row.match);
    EXPECT_EQ(Shown(region, picture.size), row.region);
    std::size_t count = 0;
    // Starts as a null rectangle, which gives way to the first cell joined to it. With no cells it
    // stays null, and that is what a press outside the map must report.
    QRect bounds;
    for (int y = 0; y < picture.size.height; ++y)
        for (int x = 0; x < picture.size.width; ++x)
            if (row.region[std::size_t(y)][std::size_t(x)] == '*') {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
    // The count and the bounds are kept beside the cells, so each is checked on its own against
    // the picture; a fill could have the right cells and still report the wrong area as written.
    EXPECT_EQ(region.count, count);
    EXPECT_EQ(region.bounds, bounds);
}

constexpr FloodMatch kWhole = FloodMatch::WholeEntry;
constexpr FloodMatch kTile = FloodMatch::TileNumber;

// The cases are named by their index, as a gtest parameter name may hold only letters, digits and
// underscores and the descriptions have spaces. A case put in the middle therefore renumbers those
// after it. The path that turns back runs down the right side, left along row 3, up into row 2 and
// down again to the last row, so a search that only went downwards would lose its end.
INSTANTIATE_TEST_SUITE_P(
    Table, Region,
    ::testing::Values(
        RegionRow{"a wall stops it", ColourMode::Bpp4, kWhole, {0, 0},
                  {"aa#aa", "aa#aa", "aa#aa"}, {"**...", "**...", "**..."}},
        RegionRow{"a gap in the wall lets it through", ColourMode::Bpp4, kWhole, {4, 0},
                  {"aa#aa", "aaaaa", "aa#aa"}, {"**.**", "*****", "**.**"}},
        RegionRow{"cells meeting at a corner are not joined", ColourMode::Bpp4, kWhole, {1, 1},
                  {"a#a", "#a#", "a#a"}, {"...", ".*.", "..."}},
        RegionRow{"pressed in a corner of the map", ColourMode::Bpp4, kWhole, {3, 2},
                  {"#aaa", "a#aa", "aa#a"}, {".***", "..**", "...*"}},
        RegionRow{"a flip or a palette makes another entry", ColourMode::Bpp4, kWhole, {0, 0},
                  {"aah", "apa", "aaa"}, {"**.", "*.*", "***"}},
        RegionRow{"with Shift the tile alone counts", ColourMode::Bpp4, kTile, {0, 0},
                  {"aah", "apa", "aaa"}, {"***", "***", "***"}},
        RegionRow{"with Shift another tile still stops it, flips and palettes do not", ColourMode::Bpp4, kTile, {1, 0},
                  {"ah#p", "#hap"}, {"**.*", ".***"}},
        RegionRow{"pressed on a flipped cell without Shift", ColourMode::Bpp4, kWhole, {1, 0},
                  {"ah#p", "#hap"}, {".*..", ".*.."}},
        RegionRow{"a path that turns back up and down", ColourMode::Bpp4, kWhole, {0, 0},
                  {"aaaaa", "####a", "aaa#a", "a#aaa", "a####"},
                  {"*****", "....*", "***.*", "*.***", "*...."}},
        RegionRow{"8BPP Text keeps palette bits in the whole entry", ColourMode::Bpp8Text, kWhole, {0, 0},
                  {"aap", "hpa"}, {"**.", "..."}},
        RegionRow{"8BPP Text with Shift", ColourMode::Bpp8Text, kTile, {0, 0},
                  {"aap", "hpa"}, {"***", "***"}},
        RegionRow{"8BPP: a byte is the tile", ColourMode::Bpp8, kWhole, {2, 2},
                  {"aa#", "#aa", "a#a"}, {"**.", ".**", "..*"}},
        RegionRow{"8BPP with Shift is the same", ColourMode::Bpp8, kTile, {2, 2},
                  {"aa#", "#aa", "a#a"}, {"**.", ".**", "..*"}},
        RegionRow{"pressed outside the map", ColourMode::Bpp4, kWhole, {3, 0},
                  {"aaa"}, {"..."}}),
    [](const testing::TestParamInfo<RegionRow> &info) { return std::to_string(info.index); });

// The hand-drawn pictures cover the cases one can think of; this compares ragged maps of up to 40
// x 30 cells with the plain search above.
TEST(FloodRegion, AgreesWithACellByCellSearch)
{
    QRandomGenerator random(2207);
    for (int run = 0; run < 300; ++run) {
        const MapSize size{1 + random.bounded(40), 1 + random.bounded(30)};
        // The mode follows run % 3 and the match below run % 2, so every six runs meet each mode
        // with each match.
        const ColourMode mode = run % 3 == 0 ? ColourMode::Bpp8 : ColourMode::Bpp4;
        Entries entries(std::size_t(size.width * size.height));
        // Few kinds of entry, some of them the same tile, so regions are large and ragged.
        for (std::uint16_t &e : entries)
            e = std::uint16_t(random.bounded(3) | (random.bounded(2) ? kHFlipBit : 0));
        const ByteBuffer map = MapOf(entries, mode);
        const QPoint pressed(random.bounded(size.width), random.bounded(size.height));
        const FloodMatch match = run % 2 ? FloodMatch::TileNumber : FloodMatch::WholeEntry;
        ASSERT_EQ(FindFloodRegion(map, size, mode, pressed, match).cells,
                  ReferenceRegion(map, size, mode, pressed, match))
            << "run " << run;
    }
}

// The largest map the size list reaches from a Sphere layer, as one region, and as a path one cell
// wide that winds along its rows or its columns.
TEST(FloodRegion, CoversTheLargestMapWithoutRunningOutOfStack)
{
    const MapSize size{511, 511};
    const auto serpentine = [&](bool alongRows) {
        Entries entries(std::size_t(size.width * size.height), 9);
        for (int a = 0; a < 511; ++a)
            for (int b = 0; b < 511; ++b) {
                // Every other line is path; between two, one cell joins them at alternate ends.
                const bool path = a % 2 == 0 || b == ((a / 2) % 2 ? 0 : 510);
                if (path)
                    entries[std::size_t(alongRows ? a * 511 + b : b * 511 + a)] = 5;
            }
        return entries;
    };
    struct Row {
        const char *what;
        Entries entries;
        // 256 full lines of 511 cells and 255 joining cells make 131071; with one entry everywhere
        // it is 511 * 511 = 261121.
        std::size_t count;
    } rows[] = {
        {"one entry everywhere", Entries(std::size_t(size.width * size.height), 5), 261121},
        {"a path along the rows", serpentine(true), 256 * 511 + 255},
        {"a path along the columns", serpentine(false), 256 * 511 + 255},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const ByteBuffer map = MapOf(row.entries, ColourMode::Bpp4);
        const FloodRegion region = FindFloodRegion(map, size, ColourMode::Bpp4, {0, 0}, FloodMatch::WholeEntry);
        EXPECT_EQ(region.count, row.count);
        EXPECT_EQ(region.bounds, QRect(0, 0, 511, 511));
        EXPECT_EQ(region.cells, ReferenceRegion(map, size, ColourMode::Bpp4, {0, 0}, FloodMatch::WholeEntry));
    }

    ByteBuffer map = MapOf(Entries(261121, 5), ColourMode::Bpp8);
    // Pressed away from the edges, so the region has to grow in every direction; with a brush of
    // one cell every entry must become 7.
    const MapEdit edit = FloodFill(map, size, ColourMode::Bpp8, {300, 200}, FloodMatch::WholeEntry,
                                   BlockOf(1, 1, ColourMode::Bpp8, {7}));
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(edit.cells, QRect(0, 0, 511, 511));
    EXPECT_EQ(map, MapOf(Entries(261121, 7), ColourMode::Bpp8));
}

TEST(FloodFill, RepeatsTheBrushFromThePressedCell)
{
    constexpr std::uint16_t A = 0x0C11, B = 0x0022, C = 0xF033, D = 0x0444;
    // Two rows, A B over C D. The pressed cell takes A, and the pattern runs from there in every
    // direction.
    const MapBlock brush = BlockOf(2, 2, ColourMode::Bpp4, {A, B, C, D});
    struct Row {
        const char *what;
        std::vector<std::string> map;
        QPoint pressed;
        // Pressed at (1, 1), the cell (0, 0) lies one left and one up, which wraps to the brush's
        // last column and row and gives D. In the second row of the table the walls keep 9 without
        // shifting the pattern: (0, 0) is three left of the press and takes B.
        Entries filled; // '#' cells keep tile 9
    } rows[] = {
        {"every cell, cells left of and above the press too", {"aaaa", "aaaa", "aaaa"}, {1, 1},
         {D, C, D, C, B, A, B, A, D, C, D, C}},
        {"only the region's cells", {"aa#a", "#aaa", "aa##"}, {3, 0},
         {B, A, 9, A, 9, C, D, C, B, A, 9, 9}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Picture picture = Draw(row.map, ColourMode::Bpp4);
        const MapEdit edit = FloodFill(picture.map, picture.size, ColourMode::Bpp4, row.pressed,
                                       FloodMatch::WholeEntry, brush);
        EXPECT_TRUE(edit.changed);
        EXPECT_EQ(EntriesOf(picture.map, ColourMode::Bpp4), row.filled);
    }
    // Three wide: the cell four left of the press takes the brush's third column, not its second.
    Picture row = Draw({"aaaaa"}, ColourMode::Bpp4);
    FloodFill(row.map, row.size, ColourMode::Bpp4, {4, 0}, FloodMatch::WholeEntry, BlockOf(3, 1, ColourMode::Bpp4, {A, B, C}));
    // In C++ -4 % 3 is -1, which needs 3 added to reach column 2, the entry C; using the distance
    // 4 without its sign would give column 1. With a brush two wide both come out alike, so it
    // takes this width to tell them apart.
    EXPECT_EQ(EntriesOf(row.map, ColourMode::Bpp4), (Entries{C, A, B, C, A}));
}

TEST(FloodFill, FillsARegionOnceWhateverTheBrushHolds)
{
    // The brush holds the region's own entry: the region is found before it is written.
    Picture picture = Draw({"aaa", "a#a"}, ColourMode::Bpp4);
    const ByteBuffer before = picture.map;
    const MapEdit same = FloodFill(picture.map, picture.size, ColourMode::Bpp4, {0, 0}, FloodMatch::WholeEntry,
                                   BlockOf(1, 1, ColourMode::Bpp4, {0x0005}));
    EXPECT_FALSE(same.changed);
    // The region's bounds are reported even when every entry already held the brush's value; only
    // the flag says that nothing was written anew.
    EXPECT_EQ(same.cells, QRect(0, 0, 3, 2));
    EXPECT_EQ(picture.map, before);

    // Counted from the press at (1, 0), the even distances keep 0x0005 and the odd ones take
    // 0x0405. Cells given 0x0005 still look like the region, so the fill must not search among its
    // own output.
    const MapEdit mixed = FloodFill(picture.map, picture.size, ColourMode::Bpp4, {1, 0}, FloodMatch::WholeEntry,
                                    BlockOf(2, 1, ColourMode::Bpp4, {0x0005, 0x0405}));
    EXPECT_TRUE(mixed.changed);
    EXPECT_EQ(EntriesOf(picture.map, ColourMode::Bpp4), (Entries{0x0405, 0x0005, 0x0405, 0x0405, 9, 0x0405}));

    // A brush of the other entry size, or none, writes nothing.
    EXPECT_FALSE(FloodFill(picture.map, picture.size, ColourMode::Bpp4, {0, 0}, FloodMatch::WholeEntry,
                           BlockOf(1, 1, ColourMode::Bpp8, {1}))
                     .changed);
    // An empty block has no width or height to repeat by, so it must be turned away before the
    // pattern position is worked out as a remainder.
    EXPECT_FALSE(FloodFill(picture.map, picture.size, ColourMode::Bpp4, {0, 0}, FloodMatch::WholeEntry, MapBlock{})
                     .changed);
}

TEST(RectangleFill, RepeatsTheBrushFromTheRectanglesTopLeft)
{
    // All four fit in a byte, so the same expected map holds for both modes.
    constexpr std::uint16_t A = 0x11, B = 0x22, C = 0x33, D = 0x44;
    struct Row {
        const char *what;
        QRect cells;
        // The cells are cut to the map but the pattern is not restarted there. From (-1, -1) the
        // map's first cell is one column and one row into the brush and takes D, with C to its
        // right, then B and A below.
        QRect written;
        Entries map; // 5 x 3
    } rows[] = {
        {"inside", QRect(1, 0, 3, 2), QRect(1, 0, 3, 2), {0, A, B, A, 0, 0, C, D, C, 0, 0, 0, 0, 0, 0}},
        {"from a top-left off the map", QRect(-1, -1, 3, 3), QRect(0, 0, 2, 2),
         {D, C, 0, 0, 0, B, A, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one cell", QRect(4, 2, 1, 1), QRect(4, 2, 1, 1), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A}},
        {"outside", QRect(5, 0, 2, 2), QRect(), Entries(15, 0)},
    };
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        const MapBlock brush = BlockOf(2, 2, mode, {A, B, C, D});
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            ByteBuffer map = MapOf(Entries(15, 0), mode);
            const MapEdit edit = RectangleFill(map, {5, 3}, mode, row.cells, brush);
            EXPECT_EQ(edit.cells, row.written);
            EXPECT_EQ(edit.changed, !row.written.isEmpty());
            EXPECT_EQ(EntriesOf(map, mode), row.map);
            // The same rectangle again puts the same entries in the same cells, so nothing
            // changes.
            EXPECT_FALSE(RectangleFill(map, {5, 3}, mode, row.cells, brush).changed);
        }
    }
}

// StampBlock serves as the reference: BrushEntries has to give the very bytes it writes, or a fill
// would lay down other entries than a stamp of the same brush.
TEST(BrushEntries, AreTheEntriesAStampWrites)
{
    struct Row {
        const char *what;
        ColourMode mode;
        int width, height;
        bool mirrorH, mirrorV;
        int baseTile;
    } rows[] = {
        {"plain", ColourMode::Bpp4, 3, 2, false, false, 17},
        {"mirrored across", ColourMode::Bpp4, 3, 2, true, false, 17},
        {"mirrored down", ColourMode::Bpp4, 2, 3, false, true, 0},
        {"mirrored both ways", ColourMode::Bpp8Text, 2, 2, true, true, 9},
        {"8BPP: never mirrored", ColourMode::Bpp8, 3, 1, true, true, 200},
        {"one tile", ColourMode::Bpp4, 1, 1, true, false, 1023},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        BlockBrush brush;
        brush.mode = row.mode;
        brush.mirrorBlockH = row.mirrorH;
        brush.mirrorBlockV = row.mirrorV;
        brush.baseTile = row.baseTile;
        brush.tilesPerRow = 8;
        // Upper bits for a two-byte entry, with palette and flip bits both set, so a mirrored
        // brush has to combine its own flips with them. A one-byte entry has no room for any.
        brush.entryFlagBits = HasSixteenBitEntries(row.mode) ? 0xAC00 : 0;
        brush.width = row.width;
        brush.height = row.height;
        brush.picture = testsupport::TileSheet(row.width, row.height);

        // The map is exactly as large as the brush, so its bytes can be compared directly with the
        // block's. It starts as 0xEE rather than 0, so a byte the stamp skipped would not pass for
        // an entry of tile 0.
        ByteBuffer stamped(std::size_t(row.width * row.height * BytesPerEntry(row.mode)), 0xEE);
        // The stamp draws as well as writes, so it needs a picture of the same cells at 8 pixels a
        // tile; only the map's bytes are compared.
        QImage picture = testsupport::Filled(8 * row.width, 8 * row.height);
        StampBlock(brush, stamped, picture, 0, 0);
        const MapBlock block = BrushEntries(brush);
        EXPECT_EQ(block.width, row.width);
        EXPECT_EQ(block.height, row.height);
        EXPECT_EQ(block.bytes, stamped);
    }
}

} // namespace
