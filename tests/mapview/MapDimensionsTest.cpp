// The map's size in the window: steps that keep the content, re-shaping through the keep-ratio
// list, the list itself and the item it selects, the scroll ranges, and the selection kept
// within a map that became smaller than it.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"

#include <QAction>
#include <QComboBox>

using namespace testsupport;

namespace {

// Fixture that adds a readable summary of the map's scroll bars to the window and file helpers it
// inherits.
class MapDimensions : public MapFileTest {
protected:
    // State of one view's two scroll bars. In the tests below a far end is the 30 columns or 20
    // rows in sight minus the map's size, so it is negative when the map is larger. When the map
    // fits, it is 0 and the bar is disabled.
    struct Ranges {
        int hFarEnd, vFarEnd;
        bool hEnabled, vEnabled;
        friend bool operator==(const Ranges &, const Ranges &) = default;
        // Lets a failed comparison print the values in words, for example "H -34 on, V -44 on".
        friend std::ostream &operator<<(std::ostream &out, const Ranges &r)
        {
            return out << "H " << r.hFarEnd << (r.hEnabled ? " on" : " off") << ", V " << r.vFarEnd
                       << (r.vEnabled ? " on" : " off");
        }
    };
    // The ranges of bar k, checking that the other view's bars agree.
    Ranges ranges()
    {
        Ranges r[2];
        for (int k = 0; k < 2; ++k)
            r[k] = {Control<ScrollBar>(w(), QStringLiteral("HMapScroll%1").arg(k))->farEnd(),
                    Control<ScrollBar>(w(), QStringLiteral("VMapScroll%1").arg(k))->farEnd(),
                    Control<ScrollBar>(w(), QStringLiteral("HMapScroll%1").arg(k))->isEnabled(),
                    Control<ScrollBar>(w(), QStringLiteral("VMapScroll%1").arg(k))->isEnabled()};
        // Not fatal: a mismatch is reported, and the test goes on with the first view's values.
        EXPECT_EQ(r[0], r[1]);
        return r[0];
    }
};

TEST_F(MapDimensions, LoadingATileSetListsTheSizesOfTheEntriesInOrder)
{
    loadTileSet(8, 8);
    // These are the ways to split 600 entries into two whole sides of at least 8, by rising width.
    // Shapes such as 6x100 are left out.
    EXPECT_EQ(sizeItems(), QStringList({"8x75", "10x60", "12x50", "15x40", "20x30", "24x25", "25x24",
                                        "30x20", "40x15", "50x12", "60x10", "75x8"}));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("30x20"));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMPresetSizes")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(mapSize(), QSize(30, 20));
}

TEST_F(MapDimensions, IncreaseThenDecreaseWidthGivesBackTheBytes)
{
    loadTileSet(8, 8);
    const ByteBuffer bytes = MixedMap(600, 2);
    openMap(bytes);
    chooseSize(QStringLiteral("30x20"));

    ClickButton(Control<QPushButton>(w(), "cmdWMore"));
    // 31 columns * 20 rows * 2 bytes. Fatal, because the loop below reads that many bytes through
    // iterators.
    ASSERT_EQ(w().state.mapData.size(), 1240u);
    for (int row = 0; row < 20; ++row) {
        // A row now takes 62 bytes where it took 60, so every row after the first has moved. Its
        // first 60 bytes must be the old row, followed by one new entry of zero.
        const auto at = w().state.mapData.begin() + 62 * row;
        EXPECT_TRUE(std::equal(at, at + 60, bytes.begin() + 60 * row)) << "row " << row;
        EXPECT_EQ(at[60], 0);
        EXPECT_EQ(at[61], 0);
    }
    // The step changed the number of entries to 620, so the list is built anew from that count.
    EXPECT_EQ(sizeItems(), QStringList({"10x62", "20x31", "31x20", "62x10"}));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("31x20"));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMPresetSizes")->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), QStringLiteral("TileMap (31x20)"));
    // 31 * 8 by 20 * 8 pixels.
    EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), QSize(248, 160));
    EXPECT_TRUE(viewShowsBuffer());

    // This drops the last column, the zero one just added, so the original bytes must come back
    // exactly.
    ClickButton(Control<QPushButton>(w(), "cmdWLess"));
    EXPECT_EQ(w().state.mapData, bytes);
    EXPECT_EQ(mapSize(), QSize(30, 20));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("30x20"));
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(MapDimensions, Bpp8DecreaseHeightRemovesTheLastRowOnly)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(8, 8);
    const ByteBuffer bytes = MixedMap(600, 1);
    openMap(bytes);
    chooseSize(QStringLiteral("30x20"));
    Control<QAction>(w(), "mnuHLess")->trigger();
    // A row is 30 entries of one byte. Removing the last one only cuts the end of the buffer, and
    // no other byte moves.
    EXPECT_EQ(w().state.mapData, ByteBuffer(bytes.begin(), bytes.end() - 30));
    EXPECT_EQ(mapSize(), QSize(30, 19));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("30x19"));
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(MapDimensions, AnotherShapeFromTheListChangesNoByte)
{
    loadTileSet(8, 8);
    const ByteBuffer bytes = MixedMap(600, 2);
    openMap(bytes);
    chooseSize(QStringLiteral("30x20"));
    // Both shapes hold 600 entries, so only the row breaks change: entry 25 goes from column 25 of
    // row 0 to column 5 of row 1.
    chooseSize(QStringLiteral("20x30"));
    EXPECT_EQ(w().state.mapData, bytes);
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->size(), QSize(160, 240));
    EXPECT_EQ(Control<PictureBox>(w(), "picPalMap")->size(), QSize(160, 240));
    EXPECT_TRUE(viewShowsBuffer()); // entry k at column k mod 20, row k div 20
    // All 20 columns fit, so the horizontal bar is off. Of the 30 rows 20 are in sight, which
    // leaves 10 to scroll.
    EXPECT_EQ(ranges(), (Ranges{0, -10, false, true}));
    // A re-shape keeps the list as it was.
    EXPECT_EQ(sizeItems().size(), 12);
    EXPECT_EQ(Control<Panel>(w(), "frmSize")->title(), QStringLiteral("TileMap (20x30)"));
}

TEST_F(MapDimensions, LargestAndSmallestMapsRefuseStepsPastTheirLimits)
{
    loadTileSet(8, 8);
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("64x64"));
    // 30 - 64 = -34 and 20 - 64 = -44.
    EXPECT_EQ(ranges(), (Ranges{-34, -44, true, true}));
    const ByteBuffer big = w().state.mapData;
    // The buttons and the menu actions are both tried, since each must respect the limit of 64
    // cells a side.
    ClickButton(Control<QPushButton>(w(), "cmdWMore"));
    ClickButton(Control<QPushButton>(w(), "cmdHMore"));
    Control<QAction>(w(), "mnuWMore")->trigger();
    Control<QAction>(w(), "mnuHMore")->trigger();
    EXPECT_EQ(mapSize(), QSize(64, 64));
    EXPECT_EQ(w().state.mapData, big);

    openMap(MixedMap(64, 2), QStringLiteral("small.raw"));
    // 64 entries open as 8 x 8, the smallest map in either direction, so the steps below have
    // nothing they may remove.
    ASSERT_EQ(mapSize(), QSize(8, 8));
    EXPECT_EQ(ranges(), (Ranges{0, 0, false, false}));
    const ByteBuffer small = w().state.mapData;
    ClickButton(Control<QPushButton>(w(), "cmdWLess"));
    ClickButton(Control<QPushButton>(w(), "cmdHLess"));
    Control<QAction>(w(), "mnuWLess")->trigger();
    Control<QAction>(w(), "mnuHLess")->trigger();
    EXPECT_EQ(mapSize(), QSize(8, 8));
    EXPECT_EQ(w().state.mapData, small);
}

TEST_F(MapDimensions, TheListSelectsTheSizeOfExactlyTheNewWidthAlsoOfThreeDigits)
{
    loadTileSet(8, 8);
    openMap(MixedMap(4096, 2));
    chooseSize(QStringLiteral("128x32"));
    // A map wider than the steps allow can still lose rows and columns.
    ClickButton(Control<QPushButton>(w(), "cmdHLess"));
    // The width of 128 is already above the 64 at which growing stops, and that must not block a
    // step down. One row less leaves 3968 entries.
    EXPECT_EQ(mapSize(), QSize(128, 31));
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("128x31"));
    ClickButton(Control<QPushButton>(w(), "cmdWLess"));
    EXPECT_EQ(mapSize(), QSize(127, 31));
    // 127 * 31 = 3937 entries. Both factors are prime, so apart from shapes with a side of 1 the
    // only other one is 31x127, and the item must match the width in full.
    EXPECT_EQ(Control<QComboBox>(w(), "cmbTMSize")->currentText(), QStringLiteral("127x31"));
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(MapDimensions, AMapSmallerThanTheSelectedBlockNarrowsTheBlock)
{
    loadTileSet(16, 16);
    // Nine steps in each direction take the selection to 10 x 10 tiles, larger than the map opened
    // next in both width and height.
    for (int i = 0; i < 9; ++i) {
        ClickButton(Control<QPushButton>(w(), "cmdIncW"));
        ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    }
    ASSERT_EQ(w().state.selWidth, 10);
    ASSERT_EQ(w().state.selHeight, 10);
    openMap(MixedMap(72, 2, 256), QStringLiteral("tiny.raw")); // 8 x 9
    ASSERT_EQ(mapSize(), QSize(8, 9));
    // Each side is cut on its own to the map's size: 10 becomes 8 across and 9 down.
    EXPECT_EQ(w().state.selWidth, 8);
    EXPECT_EQ(w().state.selHeight, 9);
    // The marker is 2 pixels larger than the block each way: 8 * 8 + 2 = 66 and 9 * 8 + 2 = 74.
    EXPECT_EQ(Control<RectMarker>(w(), "shpTileSetHover")->size(), QSize(66, 74));
    // The selection buffer holds the block of that size from the top-left tile of the set.
    ASSERT_EQ(Control<PictureBox>(w(), "picSelected")->image().size(), QSize(64, 72));
    // The tile set is 16 tiles wide, so one row down in the block is 16 tiles further on. The last
    // cell, column 7 of row 8, must show tile 16 * 8 + 7 = 135.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_TRUE(CellShows(Control<PictureBox>(w(), "picSelected")->image(), c, r, 16 * r + c)) << c << "," << r;
}

} // namespace
