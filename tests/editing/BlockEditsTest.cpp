// Paste, Delete, Move and the flips on the map's bytes: where the entries land at the map's
// edges, what the cells left hold, which cells are reported written, and when nothing changed;
// that each, and the rectangle fill, writes only the rows of the cells the history keeps for it.
#include "editing/BlockEdits.h"
#include "editing/MapFills.h"

#include "EditingMaps.h"
#include "mapview/TileDrawing.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace editingtests;

namespace {

// Bpp4 and Bpp8Text keep two bytes an entry, Bpp8 one. A test that loops over all three can only
// expect values that fit in a byte, or values read back in the same mode.
constexpr ColourMode kModes[] = {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text};

TEST(BlockEdits, PlacesABlockAsTheBrushIsPlacedAtTheMapsEdges)
{
    // A 3 x 2 block of A..F into a 6 x 4 map of zeros.
    constexpr std::uint16_t A = 0x0C11, B = 0x0022, C = 0xF033, D = 0x0444, E = 0x0055, F = 0x0066;
    // The low bytes 0x11 to 0x66 all differ, so the six entries stay distinct when an 8BPP map
    // keeps only their tile: 0x0C11 becomes 0x11 and 0xF033 becomes 0x33. The high bits show
    // whether the 16-bit modes carry flips and palette through.
    const Entries block = {A, B, C, D, E, F};
    struct Row {
        const char *what;
        QPoint cell;
        // An empty rectangle stands for a block placed nowhere; the test then expects no change
        // and a map still all zeros.
        QRect written;
    } rows[] = {
        {"at the top-left", QPoint(0, 0), QRect(0, 0, 3, 2)},
        {"inside", QPoint(2, 1), QRect(2, 1, 3, 2)},
        {"held left at the right edge", QPoint(4, 0), QRect(3, 0, 3, 2)},
        {"held up at the bottom edge", QPoint(1, 3), QRect(1, 2, 3, 2)},
        {"held into the bottom-right corner", QPoint(5, 3), QRect(3, 2, 3, 2)},
        {"left of the map: nowhere", QPoint(-1, 0), QRect()},
        {"below the map: nowhere", QPoint(0, 4), QRect()},
    };
    for (const ColourMode mode : kModes) {
        const MapBlock made = BlockInMode(BlockOf(3, 2, ColourMode::Bpp4, block), mode);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            ByteBuffer map = MapOf(Entries(24, 0), mode);
            // The cell is the hovered one, not always where the block lands. A block 3 wide in a
            // map 6 wide can start at column 3 at the latest, so hovering column 4 still writes
            // columns 3 to 5; likewise row 3 is held up to row 2.
            const MapEdit edit = PasteBlock(map, {6, 4}, mode, made, row.cell);
            EXPECT_EQ(edit.cells, row.written);
            EXPECT_EQ(edit.changed, !row.written.isEmpty());
            Entries expected(24, 0);
            // The expected map is built from the converted block, so the same loop serves every
            // mode. For the rows placed nowhere the rectangle has no height and nothing is filled
            // in.
            for (int j = 0; j < row.written.height(); ++j)
                for (int i = 0; i < row.written.width(); ++i)
                    expected[std::size_t((row.written.top() + j) * 6 + row.written.left() + i)] = made.entry(i, j);
            EXPECT_EQ(EntriesOf(map, mode), expected);

            // The same block pasted again changes nothing, though it writes the same cells.
            const MapEdit again = PasteBlock(map, {6, 4}, mode, made, row.cell);
            // The reported cells say where the block lies and the flag whether any entry differs,
            // so the two have to be checked apart.
            EXPECT_EQ(again.cells, row.written);
            EXPECT_FALSE(again.changed);
        }
    }
}

// The paste works in cells and the brush in pixels; the two clamps must agree, or a pasted block
// would land elsewhere than a brush of the same size. Blocks go up to 7 x 4, larger than the map,
// and the hovered cells run one past each edge.
TEST(BlockEdits, PlacesTheBlockWhereTheBrushWouldGo)
{
    // Every block size and hovered cell of a 5 x 3 map, against the brush's own clamp in pixels.
    for (int bw = 1; bw <= 7; ++bw)
        for (int bh = 1; bh <= 4; ++bh)
            for (int x = -1; x <= 5; ++x)
                for (int y = -1; y <= 3; ++y) {
                    // ClampBlockPosition takes the map's size and the position in pixels but the
                    // block's size in tiles, and moves px and py in place, so both are set afresh
                    // for each cell.
                    int px = kTileSize * x, py = kTileSize * y;
                    const bool inside = ClampBlockPosition(kTileSize * 5, kTileSize * 3, bw, bh, px, py);
                    const std::optional<QPoint> at = ClampBlockCell(QPoint(x, y), QSize(bw, bh), {5, 3});
                    // An assertion ends the test at the first disagreement; the loops make 980
                    // combinations, and one wrong rule would otherwise fail in hundreds of them.
                    ASSERT_EQ(at.has_value(), inside) << bw << "x" << bh << " at " << x << "," << y;
                    if (at) {
                        ASSERT_EQ(*at, QPoint(px / kTileSize, py / kTileSize)) << bw << "x" << bh << " at " << x << "," << y;
                    }
                }
}

TEST(BlockEdits, PastesABlockLargerThanTheMapCutAtTheFarEdges)
{
    ByteBuffer map = MapOf(Entries(6, 0), ColourMode::Bpp4);
    // Neither side of a 4 x 3 block fits a 3 x 2 map, so the hovered cell (2, 1) gives way to (0,
    // 0) and the block's fourth column and third row fall outside.
    const MapEdit edit = PasteBlock(map, {3, 2}, ColourMode::Bpp4, BlockOf(4, 3, ColourMode::Bpp4, Numbered(12)),
                                    QPoint(2, 1));
    EXPECT_EQ(edit.cells, QRect(0, 0, 3, 2));
    const Entries n = Numbered(12);
    // The second map row starts at n[4], not n[3]: the source steps by the block's own width of 4
    // even though only 3 entries of each row are written.
    EXPECT_EQ(EntriesOf(map, ColourMode::Bpp4), (Entries{n[0], n[1], n[2], n[4], n[5], n[6]}));
}

TEST(BlockEdits, RefusesBlocksOfOtherEntriesAndMapsThatDoNotHoldTheirSize)
{
    // One byte an entry against the map's two: copied as it stands, the block's bytes would be
    // read as halves of entries.
    const MapBlock bytes = BlockOf(1, 1, ColourMode::Bpp8, {7});
    ByteBuffer map = MapOf(Entries(4, 0), ColourMode::Bpp4);
    EXPECT_FALSE(PasteBlock(map, {2, 2}, ColourMode::Bpp4, bytes, QPoint(0, 0)).changed);
    // Three bytes where a 2 x 2 map of one-byte entries needs four. The pressed cell (1, 1) is the
    // very one whose byte is absent.
    ByteBuffer shortMap(3, 0);
    EXPECT_FALSE(PasteBlock(shortMap, {2, 2}, ColourMode::Bpp8, bytes, QPoint(1, 1)).changed);
    // The buffer is refilled with ones inside the call, because clearing zeros would leave no
    // trace; the comparison at the end then shows that no byte was touched.
    EXPECT_FALSE(DeleteCells(shortMap = {1, 1, 1}, {2, 2}, ColourMode::Bpp8, QRect(0, 0, 2, 2)).changed);
    EXPECT_EQ(EntriesOf(map, ColourMode::Bpp4), Entries(4, 0));
    EXPECT_EQ(shortMap, (ByteBuffer{1, 1, 1}));
}

TEST(BlockEdits, DeletesTheCellsInsideTheMap)
{
    struct Row {
        const char *what;
        QRect cells;
        // The selection cut to the 4 x 3 map: 5 x 5 cells from (2, 1) leave columns 2 and 3 of
        // rows 1 and 2.
        QRect cleared;
    } rows[] = {
        {"inside", QRect(1, 0, 2, 2), QRect(1, 0, 2, 2)},
        {"past the edges", QRect(2, 1, 5, 5), QRect(2, 1, 2, 2)},
        {"wholly outside", QRect(-3, 0, 2, 2), QRect()},
    };
    for (const ColourMode mode : kModes)
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            // Numbered starts at 1, so no entry is 0 beforehand and clearing even one cell counts
            // as a change.
            ByteBuffer map = MapOf(Numbered(12), mode);
            const MapEdit edit = DeleteCells(map, {4, 3}, mode, row.cells);
            EXPECT_EQ(edit.cells, row.cleared);
            EXPECT_EQ(edit.changed, !row.cleared.isEmpty());
            const Entries entries = EntriesOf(map, mode);
            // The untouched cells are compared with a map written and read in the same mode, so
            // whatever a one-byte entry cannot hold is absent on both sides.
            const Entries before = EntriesOf(MapOf(Numbered(12), mode), mode);
            for (int n = 0; n < 12; ++n)
                EXPECT_EQ(entries[std::size_t(n)], row.cleared.contains(n % 4, n / 4) ? 0 : before[std::size_t(n)]) << n;
            // Cells already 0 stay so: no step.
            EXPECT_FALSE(DeleteCells(map, {4, 3}, mode, row.cells).changed);
        }
}

TEST(BlockEdits, MovesTheEntriesAlongAndLeavesZeroBehind)
{
    // A 4 x 3 map:  1  2  3  4 /  5  6  7  8 /  9 10 11 12.
    struct Row {
        const char *what;
        QRect selection;
        QPoint offset;
        QRect movedTo;
        // One rectangle around both the cells left and the cells reached, so it can take in cells
        // that keep their entry: a single cell moved from (2, 1) to (0, 0) reports 3 x 2 cells.
        QRect written;
        // In the first row 1, 2, 5, 6 move one down and right. The cell that held 6 receives 1,
        // yet 6 still arrives at (2, 2), so the entries must all be lifted before any is written;
        // copying in place would carry the 1 along twice.
        Entries map;
    } rows[] = {
        {"down and right, overlapping where it was", QRect(0, 0, 2, 2), QPoint(1, 1), QRect(1, 1, 2, 2),
         QRect(0, 0, 3, 3), {0, 0, 3, 4, 0, 1, 2, 8, 9, 5, 6, 12}},
        {"left by one", QRect(2, 2, 2, 1), QPoint(-1, 0), QRect(1, 2, 2, 1), QRect(1, 2, 3, 1),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 0}},
        {"held inside at the far corner", QRect(1, 0, 2, 2), QPoint(9, 9), QRect(2, 1, 2, 2), QRect(1, 0, 3, 3),
         {1, 0, 0, 4, 5, 0, 2, 3, 9, 10, 6, 7}},
        {"held inside at the top-left", QRect(2, 1, 1, 1), QPoint(-5, -5), QRect(0, 0, 1, 1), QRect(0, 0, 3, 2),
         {7, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11, 12}},
        {"a selection past the edge moves what is inside", QRect(3, 2, 3, 3), QPoint(-3, -2), QRect(0, 0, 1, 1),
         QRect(0, 0, 4, 3), {12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}},
    };
    for (const ColourMode mode : kModes)
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            // Plain numbers without flip or palette bits fit in a byte, so one expected map serves
            // all three modes.
            ByteBuffer map = MapOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, mode);
            // The offset is held so that the cut selection stays whole inside the map: 2 x 2 cells
            // at (1, 0) can reach (2, 1) at most, so an offset of (9, 9) acts as (1, 1) and
            // nothing is lost over the edge.
            const MovedCells moved = MoveCells(map, {4, 3}, mode, row.selection, row.offset);
            EXPECT_EQ(moved.selection, row.movedTo);
            EXPECT_EQ(moved.edit.cells, row.written);
            EXPECT_TRUE(moved.edit.changed);
            EXPECT_EQ(EntriesOf(map, mode), row.map);
        }
}

TEST(BlockEdits, AMoveThatChangesNoEntryIsNoStep)
{
    // A 3 x 2 map with its only non-zero entry at the top-left. The first row lifts that entry and
    // must put it back where it was; the others never reach it.
    const ByteBuffer start = MapOf({1, 0, 0, 0, 0, 0}, ColourMode::Bpp4);
    struct Row {
        const char *what;
        QRect selection;
        QPoint offset;
    } rows[] = {
        {"no offset", QRect(0, 0, 2, 2), QPoint(0, 0)},
        {"an offset held back to none at the edge", QRect(1, 0, 2, 2), QPoint(4, 3)},
        {"zeros moved over zeros", QRect(1, 0, 1, 2), QPoint(1, 0)},
        {"a selection outside the map", QRect(5, 5, 2, 2), QPoint(-1, -1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ByteBuffer map = start;
        // The flag has to come from comparing entries, not from the offset: moving zeros over
        // zeros has a real offset and still counts as no change.
        EXPECT_FALSE(MoveCells(map, {3, 2}, ColourMode::Bpp4, row.selection, row.offset).edit.changed);
        EXPECT_EQ(map, start);
    }
}

TEST(BlockEdits, FlipsSwapTheEntriesAndToggleTheirBit)
{
    // A 3 x 2 map: odd across, even down.
    constexpr std::uint16_t H = kHFlipBit, V = kVFlipBit;
    // Some entries already carry a flip bit, so the toggle is seen to clear as well as set: 0x0402
    // flipped across becomes 0x0002, while 0x0001 becomes 0x0401.
    const Entries start = {0x0001, 0x0402, 0xF803, 0x0C04, 0x0005, 0x2006};
    struct Row {
        const char *what;
        QRect cells;
        Qt::Orientation orientation;
        // Swapping the entries mirrors the arrangement and toggling the bit mirrors each tile's
        // own picture; both are needed for the area to look mirrored. The middle column of an odd
        // width has no partner and only gets the toggle.
        Entries map;
    } rows[] = {
        {"horizontally: the middle keeps its place and flips", QRect(0, 0, 3, 2), Qt::Horizontal,
         {0xF803 ^ H, 0x0402 ^ H, 0x0001 ^ H, 0x2006 ^ H, 0x0005 ^ H, 0x0C04 ^ H}},
        {"vertically: the rows change places", QRect(0, 0, 3, 2), Qt::Vertical,
         {0x0C04 ^ V, 0x0005 ^ V, 0x2006 ^ V, 0x0001 ^ V, 0x0402 ^ V, 0xF803 ^ V}},
        {"an even part of a row", QRect(1, 1, 2, 1), Qt::Horizontal,
         {0x0001, 0x0402, 0xF803, 0x0C04, 0x2006 ^ H, 0x0005 ^ H}},
        {"a single row vertically: flipped in place", QRect(0, 1, 2, 1), Qt::Vertical,
         {0x0001, 0x0402, 0xF803, 0x0C04 ^ V, 0x0005 ^ V, 0x2006}},
        {"cut to the map", QRect(2, -1, 4, 4), Qt::Vertical,
         {0x0001, 0x0402, 0x2006 ^ V, 0x0C04, 0x0005, 0xF803 ^ V}},
    };
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8Text})
        for (const Row &row : rows) {
            SCOPED_TRACE(row.what);
            ByteBuffer map = MapOf(start, mode);
            const MapEdit edit = FlipCells(map, {3, 2}, mode, row.cells, row.orientation);
            EXPECT_TRUE(edit.changed);
            EXPECT_EQ(edit.cells, CellsInMap(row.cells, {3, 2}));
            EXPECT_EQ(EntriesOf(map, mode), row.map);
        }

    // 8BPP entries have no flip bits to toggle.
    ByteBuffer bytes = MapOf({1, 2, 3, 4, 5, 6}, ColourMode::Bpp8);
    const ByteBuffer before = bytes;
    // Not even the swap may happen here: the rows would read 3 2 1 and 6 5 4, and the comparison
    // with the earlier bytes would fail.
    EXPECT_FALSE(FlipCells(bytes, {3, 2}, ColourMode::Bpp8, QRect(0, 0, 3, 2), Qt::Horizontal).changed);
    EXPECT_EQ(bytes, before);
}

TEST(BlockEdits, FlippingTwiceGivesTheMapBack)
{
    // The fixed seed makes each run number name the same map every time, so a reported failure can
    // be repeated.
    QRandomGenerator random(22);
    for (int run = 0; run < 200; ++run) {
        const MapSize size{1 + random.bounded(9), 1 + random.bounded(9)};
        // The mode changes every run and the orientation every two, so four runs in a row cover
        // each pairing of the two. Both modes have two-byte entries, hence the factor 2 in the
        // buffer's size.
        const ColourMode mode = run % 2 ? ColourMode::Bpp4 : ColourMode::Bpp8Text;
        ByteBuffer map(std::size_t(size.width * size.height * 2));
        for (std::uint8_t &b : map)
            b = std::uint8_t(random.bounded(256));
        const ByteBuffer before = map;
        // The upper bound is exclusive, so the corner lies at most on the last column or row, but
        // may start two cells before the first. A width of 1 from column -2 misses the map
        // altogether, which is why the next check asks first whether any cells are left.
        const QRect cells(random.bounded(-2, size.width), random.bounded(-2, size.height), random.bounded(1, 10),
                          random.bounded(1, 10));
        const Qt::Orientation orientation = run % 4 < 2 ? Qt::Horizontal : Qt::Vertical;
        FlipCells(map, size, mode, cells, orientation);
        if (!CellsInMap(cells, size).isEmpty()) {
            // Without this a FlipCells that did nothing would pass the test. It leans on the
            // random bytes: a pair like 0x0001 beside 0x0401 flips across into itself.
            ASSERT_NE(map, before) << "run " << run;
        }
        // The second flip swaps the same pairs back and toggles the same bit again, which cancels
        // the first, provided both cut the rectangle in the same way.
        FlipCells(map, size, mode, cells, orientation);
        ASSERT_EQ(map, before) << "run " << run;
    }
}

} // namespace

namespace {

// Whether every byte that differs between before and after lies in one of the ranges.
bool ChangesOnlyInside(const ByteBuffer &before, const ByteBuffer &after, const std::vector<ByteRange> &ranges)
{
    // One flag for each byte of the map. The ranges must lie inside the buffer, and after must be
    // as long as before, since neither is checked here.
    std::vector<bool> inside(before.size(), false);
    for (const ByteRange &r : ranges)
        for (std::size_t i = r.offset; i < std::size_t(r.offset) + r.length; ++i)
            inside[i] = true;
    // Only differing bytes count, so a stray write of the value already there goes unnoticed. With
    // no ranges at all, any difference fails.
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i] && !inside[i])
            return false;
    return true;
}

} // namespace

TEST(BlockEdits, WriteOnlyTheRowsOfTheCellsTheirStepKeeps)
{
    // The window keeps, for a paste, the rows of the block where it is placed, and for the
    // selection's commands and a rectangle fill the rows of their rectangle: a byte written
    // outside them would be missing from the step. Rectangles here reach past every edge.
    const MapSize size{9, 7};
    // All of these overlap the 9 x 7 map, which the deletion below relies on when it expects a
    // change. The one 12 wide passes both side edges at once, and the last is the map exactly.
    const QRect rects[] = {{0, 0, 1, 1}, {-2, -3, 4, 5}, {6, 4, 5, 5}, {3, 2, 3, 3}, {-1, 2, 12, 2}, {0, 0, 9, 7}};
    for (ColourMode mode : kModes) {
        const ByteBuffer map = MapOf(Numbered(size.width * size.height), mode);
        for (const QRect &rect : rects) {
            SCOPED_TRACE(testing::Message() << int(mode) << " " << rect.x() << "," << rect.y() << " "
                                            << rect.width() << "x" << rect.height());
            const int b = BytesPerEntry(mode);
            // The ranges come from the uncut rectangle, so CellRowRanges must cut it just as the
            // commands do; -2,-3 4x5 leaves two cells in each of rows 0 and 1.
            const std::vector<ByteRange> kept = CellRowRanges(rect, size, b);

            const MapBlock block = BlockOf(std::max(1, rect.width()), std::max(1, rect.height()), mode,
                                           Entries(std::size_t(std::max(1, rect.width()) * std::max(1, rect.height())), 0x0123));
            const QPoint at = rect.topLeft();
            // A paste is kept by where it lands, not by the rectangle asked for: a 5 x 5 block at
            // (6, 4) is held back to (4, 2), and its rows are counted from there. A corner left of
            // or above the map places nothing, and the paste is passed over.
            if (const std::optional<QPoint> place = ClampBlockCell(at, QSize(block.width, block.height), size)) {
                ByteBuffer pasted = map;
                PasteBlock(pasted, size, mode, block, at);
                EXPECT_TRUE(ChangesOnlyInside(map, pasted, CellRowRanges(QRect(*place, QSize(block.width, block.height)), size, b)));
            }
            // Each command starts from its own copy of the map, so a change made by one cannot be
            // blamed on the next.
            ByteBuffer deleted = map;
            EXPECT_TRUE(DeleteCells(deleted, size, mode, rect).changed);
            EXPECT_TRUE(ChangesOnlyInside(map, deleted, kept));
            for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
                ByteBuffer flipped = map;
                FlipCells(flipped, size, mode, rect, o);
                EXPECT_TRUE(ChangesOnlyInside(map, flipped, kept));
            }
            ByteBuffer filled = map;
            RectangleFill(filled, size, mode, rect, BlockOf(2, 1, mode, {0x0044, 0x0055}));
            EXPECT_TRUE(ChangesOnlyInside(map, filled, kept));
        }
    }
}

TEST(CellRowRanges, AreTheRowsOfTheCellsInsideTheMap)
{
    const MapSize size{10, 4};
    const struct {
        QRect cells;
        int bytesPerEntry;
        // An offset is (row * map width + column) * bytes per entry, a length the cut width times
        // the same. For the cells from (2, 1), 3 wide, in two-byte entries: (10 + 2) * 2 = 24 with
        // length 6, then 44 one map row later. Full-width rows stay separate ranges although their
        // bytes adjoin.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges; // offset, length
    } cases[] = {
        {{2, 1, 3, 2}, 2, {{24, 6}, {44, 6}}},
        {{2, 1, 3, 2}, 1, {{12, 3}, {22, 3}}},
        {{-3, -1, 5, 2}, 2, {{0, 4}}},      // cut at the left and top
        {{8, 3, 6, 6}, 1, {{38, 2}}},       // cut at the right and bottom
        {{0, 0, 10, 4}, 1, {{0, 10}, {10, 10}, {20, 10}, {30, 10}}},
        {{10, 0, 2, 2}, 2, {}},             // beside the map
        {{}, 2, {}},
    };
    for (const auto &c : cases) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
        for (const ByteRange &r : CellRowRanges(c.cells, size, c.bytesPerEntry))
            got.emplace_back(r.offset, r.length);
        EXPECT_EQ(got, c.ranges) << c.cells.x() << "," << c.cells.y();
    }
}
