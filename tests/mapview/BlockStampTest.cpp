// Stamping the selected block and filling the whole map: which tile each cell's entry names, the
// bytes the console reads, the pixels, mirrored blocks, and nothing written past the map or the
// buffer.
#include "mapview/BlockStamp.h"

#include "mapdata/MapEntry.h"
#include "support/TileImages.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

// Start value of every byte in a buffer. A 4BPP entry nobody wrote reads back as 0xEEEE and an
// 8BPP one as 0xEE, and no expected value in the tables below equals either, so a stray write
// shows up.
constexpr std::uint8_t kUntouched = 0xEE;

// The map cell (c, r) shows the brush picture's cell (i, j) pixel for pixel.
bool CellCopies(const QImage &map, int c, int r, const QImage &picture, int i, int j)
{
    return map.copy(8 * c, 8 * r, 8, 8) == picture.copy(8 * i, 8 * j, 8, 8);
}

// One expected result of a stamp: the cell in map coordinates and the full tile number, even for
// 8BPP where only the low byte of it is stored.
struct Painted {
    int c, r, tile;
};

struct StampRow {
    const char *what;
    ColourMode mode;
    int mapW, mapH;
    int bufferEntries; // entries the buffer holds; may differ from the map's cells
    // Map cell of the block's top-left corner. It may be negative, in which case the block's first
    // columns or rows fall outside the map.
    int column, row;
    int blockW, blockH;
    bool mirrorH, mirrorV;
    int baseTile;
    std::vector<Painted> painted; // every cell that changes, with the tile of its entry
};

class Stamp : public ::testing::TestWithParam<StampRow> {};

TEST_P(Stamp, WritesEachCellsTileAndPixelsAndNothingElse)
{
    const StampRow &row = GetParam();
    const int bpe = BytesPerEntry(row.mode);
    BlockBrush brush;
    brush.mode = row.mode;
    brush.mirrorBlockH = row.mirrorH;
    brush.mirrorBlockV = row.mirrorV;
    brush.baseTile = row.baseTile;
    // One row down in the block is 8 tiles further on: with base tile 17 the second row starts at
    // 25.
    brush.tilesPerRow = 8;
    // Palette 10 gives 0xA000 and the two mirror flags give 0x0C00. The tile bits stay zero, so a
    // tile can be OR-ed in: tile 17 becomes 0xAC11.
    brush.entryFlagBits = EncodeMapEntry(0, QStringLiteral("11"), 10); // 0xAC00
    brush.width = row.blockW;
    brush.height = row.blockH;
    // The picture has exactly the block's size in cells. The mirror flags change which tile number
    // a cell gets, while the pixels are expected to be copied from this picture as they stand.
    brush.picture = TileSheet(row.blockW, row.blockH);

    ByteBuffer data(std::size_t(row.bufferEntries) * bpe, kUntouched);
    QImage map = Filled(8 * row.mapW, 8 * row.mapH);
    StampBlock(brush, data, map, row.column, row.row);

    std::map<std::pair<int, int>, int> expected;
    for (const Painted &p : row.painted)
        expected[{p.c, p.r}] = p.tile;
    // Fatal, because the entry loop below reads bufferEntries entries and would run past a buffer
    // that had shrunk.
    ASSERT_EQ(data.size(), std::size_t(row.bufferEntries) * bpe);
    for (int r = 0; r < row.mapH; ++r)
        for (int c = 0; c < row.mapW; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const auto it = expected.find({c, r});
            // A cell that is not in the table must still show the background, which is how pixels
            // painted outside the block are caught.
            if (it == expected.end()) {
                EXPECT_EQ(map.copy(8 * c, 8 * r, 8, 8), Filled(8, 8));
                continue;
            }
            // Subtracting the block's origin gives the cell within the picture. For a block at
            // -1,-1 the map cell 0,0 must show picture cell 1,1.
            EXPECT_TRUE(CellCopies(map, c, r, brush.picture, c - row.column, r - row.row));
        }
    // This runs over the buffer's entries and not the map's cells, so it also covers entries past
    // the map and stops early when the buffer is short.
    for (int n = 0; n < row.bufferEntries; ++n) {
        SCOPED_TRACE(testing::Message() << "entry " << n);
        const auto it = expected.find({n % row.mapW, n / row.mapW});
        std::uint16_t value = row.mode == ColourMode::Bpp4 ? 0xEEEE : 0xEE;
        // Entries past the last cell keep the untouched value. For 8BPP only the low byte of the
        // tile remains: 0x1C8 is expected as 0xC8.
        if (n < row.mapW * row.mapH && it != expected.end())
            value = row.mode == ColourMode::Bpp4 ? std::uint16_t(0xAC00 | it->second)
                                                 : std::uint16_t(it->second & 0xFF);
        EXPECT_EQ(ReadEntry(data, n, row.mode), value);
    }
}

// The tiles follow from base + 8 * block row + block column, with the row or column counted from
// the far side when mirrored: mirrored both ways with base 0, the top-left cell of a 2 x 2 block
// gets 8 + 1 = 9. In the short buffer the cells 0,2 and 1,2 are entries 12 and 13. Only entry 12
// exists among its 13, yet both cells must be painted. Tests are named by index because the
// descriptions hold spaces and punctuation that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Table, Stamp,
    ::testing::Values(
        StampRow{"plain block at the bottom right corner", ColourMode::Bpp4, 30, 20, 600, 27, 18, 3,
                 2, false, false, 17,
                 {{27, 18, 17}, {28, 18, 18}, {29, 18, 19}, {27, 19, 25}, {28, 19, 26}, {29, 19, 27}}},
        StampRow{"mirrored as a whole horizontally: the tiles swap", ColourMode::Bpp4, 6, 4, 24, 2,
                 1, 2, 1, true, false, 5, {{2, 1, 6}, {3, 1, 5}}},
        StampRow{"mirrored as a whole vertically", ColourMode::Bpp4, 6, 4, 24, 0, 0, 1, 2, false,
                 true, 5, {{0, 0, 13}, {0, 1, 5}}},
        StampRow{"mirrored both ways", ColourMode::Bpp4, 6, 4, 24, 4, 2, 2, 2, true, true, 0,
                 {{4, 2, 9}, {5, 2, 8}, {4, 3, 1}, {5, 3, 0}}},
        StampRow{"cut at the right and bottom edges", ColourMode::Bpp4, 6, 4, 24, 4, 3, 3, 2, false,
                 false, 0, {{4, 3, 0}, {5, 3, 1}}},
        StampRow{"cut at the left and top edges", ColourMode::Bpp4, 6, 4, 24, -1, -1, 2, 3, false,
                 false, 0, {{0, 0, 9}, {0, 1, 17}}},
        StampRow{"a buffer shorter than the map keeps its length", ColourMode::Bpp4, 6, 4, 13, 0, 2,
                 2, 1, false, false, 3, {{0, 2, 3}, {1, 2, 4}}},
        StampRow{"8BPP: one byte, never mirrored", ColourMode::Bpp8, 6, 4, 24, 1, 1, 2, 1,
                 true, true, 200, {{1, 1, 200}, {2, 1, 201}}},
        StampRow{"8BPP past tile 255", ColourMode::Bpp8, 6, 4, 24, 5, 0, 1, 1, false, false, 0x1C8,
                 {{5, 0, 0x1C8}}}),
    [](const testing::TestParamInfo<StampRow> &info) { return std::to_string(info.index); });

struct FillRow {
    const char *what;
    ColourMode mode;
    int mapW, mapH;
    // Differs from mapW * mapH in two rows of the table, to show that neither the buffer's length
    // nor the map's size is exceeded.
    int bufferEntries;
    int baseTile;
};

class Fill : public ::testing::TestWithParam<FillRow> {};

TEST_P(Fill, GivesEveryCellTheSameEntryAndPixels)
{
    const FillRow &row = GetParam();
    BlockBrush brush;
    brush.mode = row.mode;
    brush.baseTile = row.baseTile;
    brush.tilesPerRow = 4;
    // Encoded with tile 0, so the brush carries only flags and palette. The expected entry below
    // is encoded with the same flags and palette plus the base tile.
    brush.entryFlagBits = EncodeMapEntry(0, QStringLiteral("10"), 3);
    brush.picture = TileSheet(1, 1);

    ByteBuffer data(std::size_t(row.bufferEntries) * BytesPerEntry(row.mode), kUntouched);
    const ByteBuffer before = data;
    QImage map = Filled(8 * row.mapW, 8 * row.mapH);
    FillWithOneTile(brush, data, map);

    ASSERT_EQ(data.size(), before.size());
    const std::uint16_t value = row.mode == ColourMode::Bpp4
        ? EncodeMapEntry(row.baseTile, QStringLiteral("10"), 3)
        : std::uint16_t(row.baseTile & 0xFF);
    // With 10 entries for 3 x 2 cells, entries 0 to 5 take the value and 6 to 9 stay untouched.
    // With 11 entries for 5 x 3 cells all 11 take it.
    for (int n = 0; n < row.bufferEntries; ++n) {
        const std::uint16_t left = row.mode == ColourMode::Bpp4 ? 0xEEEE : 0xEE;
        ASSERT_EQ(ReadEntry(data, n, row.mode), n < row.mapW * row.mapH ? value : left) << n;
    }
    // Every cell must be painted, including those that have no entry because the buffer is too
    // short.
    for (int r = 0; r < row.mapH; ++r)
        for (int c = 0; c < row.mapW; ++c)
            ASSERT_TRUE(CellCopies(map, c, r, brush.picture, 0, 0)) << c << "," << r;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(FillRow{"4BPP map", ColourMode::Bpp4, 30, 20, 600, 13},
                      FillRow{"8BPP map, low byte", ColourMode::Bpp8, 30, 20, 600, 0x1C8},
                      FillRow{"buffer longer than the map", ColourMode::Bpp4, 3, 2, 10, 7},
                      FillRow{"buffer shorter than the map", ColourMode::Bpp4, 5, 3, 11, 7},
                      FillRow{"one cell", ColourMode::Bpp8, 1, 1, 1, 4}),
    [](const testing::TestParamInfo<FillRow> &info) { return std::to_string(info.index); });

// A map 7 pixels wide has 7 / 8 = 0 whole columns, although its 16 pixels of height would make two
// rows. With no cell to fill, both the bytes and the pixels must stay as they were.
TEST(FillWithOneTile, AMapWithoutAWholeCellChangesNothing)
{
    BlockBrush brush;
    brush.picture = TileSheet(1, 1);
    ByteBuffer data(4, kUntouched);
    QImage map = Filled(7, 16); // narrower than one cell
    FillWithOneTile(brush, data, map);
    EXPECT_EQ(data, ByteBuffer(4, kUntouched));
    EXPECT_EQ(map, Filled(7, 16));
}

} // namespace
