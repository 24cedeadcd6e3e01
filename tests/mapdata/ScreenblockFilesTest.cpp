// "Screenblock Order" in the window: the entry and its setting kept between runs, raw files read
// and written in either order, the order found through the size list, and what ticking or clearing
// the option does to a map that is open.
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "app/EditorSettings.h"
#include "app/Messages.h"
#include "mapdata/Captions.h"
#include "mapdata/ScreenblockOrder.h"

#include <QAction>
#include <QMenu>

using namespace testsupport;

namespace {

// Stored entry k of a map in screenblocks, as the console lays it out: block k / 1024 starts at
// column 32 x (block mod blocks across) and row 32 x (block div blocks across); inside it the entry
// is row (k mod 1024) / 32, column k mod 32.
std::size_t RowMajorEntryOfStored(int k, QSize size)
{
    const int across = size.width() / 32;
    const int block = k / 1024, inside = k % 1024;
    const int column = 32 * (block % across) + inside % 32;
    const int row = 32 * (block / across) + inside / 32;
    return std::size_t(row) * size.width() + column;
}

// A 2-byte entry showing tile with no flip in palette 0.
void AppendTile(ByteBuffer &bytes, int entries, int tile)
{
    for (int n = 0; n < entries; ++n) {
        bytes.push_back(std::uint8_t(tile));
        bytes.push_back(0);
    }
}

class ScreenblockFiles : public MapFileTest {
protected:
    void TearDown() override { EditorSettings().setScreenblockOrder(false); }

    // Clicks the entry; every box shown is recorded and answered with answer.
    std::vector<MsgRequest> clickOption(MsgAnswer answer = MsgAnswer::Cancel)
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return answer;
        });
        Control<QAction>(w(), "mnuScreenblockOrder")->trigger();
        return shown;
    }

    // Saves through the menu to a new file and returns its bytes.
    ByteBuffer saved(const QString &name = QStringLiteral("saved.raw"))
    {
        const QString path = dir.filePath(name);
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([](const MsgRequest &r) {
            EXPECT_EQ(r.text, QStringLiteral("TileMap was saved successfully!"));
            return MsgAnswer::Ok;
        });
        Control<QAction>(w(), "mnuSaveTileMap")->trigger();
        return FileBytes(path);
    }

    void openAt(const ByteBuffer &file, QSize size, const QString &name = QStringLiteral("map.raw"))
    {
        openMap(file, name);
        chooseSize(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
        ASSERT_EQ(mapSize(), size);
    }

    void tickWithoutAMap()
    {
        ASSERT_FALSE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
        EXPECT_TRUE(clickOption().empty());
        ASSERT_TRUE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
    }
};

TEST_F(ScreenblockFiles, TheOptionIsAFileMenuEntryKeptBetweenRuns)
{
    QAction *entry = Control<QAction>(w(), "mnuScreenblockOrder");
    EXPECT_TRUE(Control<QMenu>(w(), "mnuFile")->actions().contains(entry));
    EXPECT_EQ(entry->text(), QStringLiteral("Screenblock Order"));
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_FALSE(entry->isChecked());
    // A setting for the next open and save: usable before a tile set, kept by a sweep off.
    EXPECT_TRUE(entry->isEnabled());
    w().SetControlsEnabled(false);
    EXPECT_TRUE(entry->isEnabled());

    tickWithoutAMap();
    freshWindow();
    EXPECT_TRUE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
    EXPECT_TRUE(clickOption().empty());
    EXPECT_FALSE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
    freshWindow();
    EXPECT_FALSE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
}

// The same map saved row by row and in screenblocks: the second file is the first with its
// entries moved block by block; two blocks one above the other are the same bytes.
TEST_F(ScreenblockFiles, SavedOrdersDifferByTheBlockPermutation)
{
    for (const QSize size : {QSize(64, 32), QSize(64, 64), QSize(32, 64)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        freshWindow();
        loadTileSet(8, 8);
        const ByteBuffer file = MixedMap(size.width() * size.height(), 2);
        openAt(file, size);
        const ByteBuffer rows = saved(QStringLiteral("rows.raw"));
        ASSERT_EQ(rows, file);

        clickOption(MsgAnswer::No); // keep the map as it is shown
        ASSERT_TRUE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
        const ByteBuffer blocks = saved(QStringLiteral("blocks.raw"));
        ASSERT_EQ(blocks.size(), rows.size());
        for (int k = 0; k < size.width() * size.height(); ++k) {
            const std::size_t n = RowMajorEntryOfStored(k, size);
            ASSERT_EQ(blocks[2 * k], rows[2 * n]) << "stored entry " << k;
            ASSERT_EQ(blocks[2 * k + 1], rows[2 * n + 1]) << "stored entry " << k;
        }
        if (size == QSize(32, 64)) {
            EXPECT_EQ(blocks, rows);
        } else {
            EXPECT_NE(blocks, rows);
        }
        TearDown();
    }
}

// Opened and saved again in the order the option shows, a file comes back byte for byte, at the
// size of its true layout and at the first size of its list alike.
TEST_F(ScreenblockFiles, OpeningAndSavingGivesTheSameFileInEitherOrder)
{
    struct Case {
        ColourMode mode;
        QSize size;
        bool screenblocks;
    };
    const Case cases[] = {
        {ColourMode::Bpp4, {64, 32}, true},  {ColourMode::Bpp4, {64, 64}, true},
        {ColourMode::Bpp4, {64, 32}, false}, {ColourMode::Bpp4, {64, 64}, false},
        {ColourMode::Bpp4, {8, 256}, true},  {ColourMode::Bpp8, {64, 64}, true},
        {ColourMode::Bpp8, {64, 64}, false}, {ColourMode::Bpp8Text, {64, 32}, true},
        {ColourMode::Bpp8Text, {64, 64}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << ModeName(c.mode).toStdString() << " " << c.size.width()
                                        << "x" << c.size.height() << (c.screenblocks ? " blocks" : " rows"));
        freshWindow();
        useMode(c.mode);
        if (c.screenblocks)
            tickWithoutAMap();
        loadTileSet(8, 8);
        const int b = BytesPerEntry(c.mode);
        const ByteBuffer file = MixedMap(c.size.width() * c.size.height(), b);
        openAt(file, c.size);
        EXPECT_TRUE(viewShowsBuffer());
        const bool translated = c.screenblocks && b == 2 && IsScreenblockSize({c.size.width(), c.size.height()});
        EXPECT_EQ(w().state.mapData == file, !translated);
        const ByteBuffer map = w().state.mapData;
        EXPECT_EQ(saved(), file);
        // And the saved file opened again is the same map.
        openAt(FileBytes(dir.filePath(QStringLiteral("saved.raw"))), c.size, QStringLiteral("again.raw"));
        EXPECT_EQ(w().state.mapData, map);
        TearDown();
    }
}

// A 64 x 32 background is two screens: the file's first block is the left one.
TEST_F(ScreenblockFiles, TheTwoBlocksOfAFileAreDrawnSideBySide)
{
    tickWithoutAMap();
    loadTileSet(8, 8);
    ByteBuffer file;
    AppendTile(file, 1024, 5);
    AppendTile(file, 1024, 9);
    openMap(file);
    // Its first size shows the file as it lies; 64x32 shows the screens in their places.
    ASSERT_EQ(mapSize(), QSize(8, 256));
    EXPECT_EQ(w().state.mapData, file);
    chooseSize(QStringLiteral("64x32"));
    const QImage &view = Control<PictureBox>(w(), "picTileMap")->image();
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 64; ++column)
            ASSERT_TRUE(CellShows(view, column, row, column < 32 ? 5 : 9)) << column << "," << row;
    EXPECT_TRUE(viewShowsBuffer());
    // Another size of the list re-wraps the file's own order again.
    chooseSize(QStringLiteral("128x16"));
    EXPECT_EQ(w().state.mapData, file);
    EXPECT_TRUE(viewShowsBuffer());
}

// Ticking the option over a 64 x 32 map read row by row asks what is meant: read its entries
// again as screenblocks, keep the map and save it so from now on, or leave the option alone.
TEST_F(ScreenblockFiles, TickingOverAMapItLaysOutDifferentlyAsks)
{
    ByteBuffer file;
    AppendTile(file, 1024, 5);
    AppendTile(file, 1024, 9);
    const ByteBuffer halves = ScreenblocksToRowMajor(file, {64, 32});
    for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel}) {
        SCOPED_TRACE(int(answer));
        freshWindow();
        loadTileSet(8, 8);
        openAt(file, {64, 32});
        const std::vector<MsgRequest> shown = clickOption(answer);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, Messages::ReadMapInNewOrder(true).text);
        EXPECT_EQ(shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(mapSize(), QSize(64, 32));
        EXPECT_TRUE(viewShowsBuffer());
        const bool kept = EditorSettings().screenblockOrder();
        switch (answer) {
        case MsgAnswer::Yes:
            // Read again: the screens side by side, and saved as the file it came from.
            EXPECT_TRUE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
            EXPECT_EQ(w().state.mapData, halves);
            EXPECT_EQ(saved(), file);
            break;
        case MsgAnswer::No:
            EXPECT_TRUE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
            EXPECT_EQ(w().state.mapData, file);
            EXPECT_EQ(saved(), RowMajorToScreenblocks(file, {64, 32}));
            break;
        default:
            EXPECT_FALSE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
            EXPECT_FALSE(kept);
            EXPECT_EQ(w().state.mapData, file);
            break;
        }
        EXPECT_EQ(kept, answer != MsgAnswer::Cancel);
        TearDown();
    }
}

TEST_F(ScreenblockFiles, ClearingAndReadingAgainGivesBackTheRows)
{
    tickWithoutAMap();
    loadTileSet(8, 8);
    const ByteBuffer file = MixedMap(4096, 2);
    openAt(file, {64, 64});
    const ByteBuffer shown = w().state.mapData;
    ASSERT_NE(shown, file);

    const std::vector<MsgRequest> asked = clickOption(MsgAnswer::Yes);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Messages::ReadMapInNewOrder(false).text);
    EXPECT_FALSE(Control<QAction>(w(), "mnuScreenblockOrder")->isChecked());
    EXPECT_EQ(w().state.mapData, file);
    EXPECT_TRUE(viewShowsBuffer());
    // And ticked again, back to the blocks: nothing is lost either way.
    clickOption(MsgAnswer::Yes);
    EXPECT_EQ(w().state.mapData, shown);
}

// Where both orders read the map alike, the option changes without a question and the map stays.
TEST_F(ScreenblockFiles, NoQuestionWhereBothOrdersReadTheMapAlike)
{
    struct Case {
        const char *name;
        ColourMode mode;
        QSize size;
        bool uniform;
    };
    const Case cases[] = {
        {"not a block size", ColourMode::Bpp4, {128, 16}, false},
        {"blocks one above the other", ColourMode::Bpp4, {32, 64}, false},
        {"blocks of the same entries", ColourMode::Bpp4, {64, 32}, true},
        {"one-byte entries", ColourMode::Bpp8, {64, 64}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        useMode(c.mode);
        loadTileSet(8, 8);
        const int b = BytesPerEntry(c.mode);
        const int entries = c.size.width() * c.size.height();
        ByteBuffer file;
        if (c.uniform)
            AppendTile(file, entries, 3);
        else
            file = MixedMap(entries, b);
        openAt(file, c.size);
        tickWithoutAMap();
        EXPECT_EQ(w().state.mapData, file);
        EXPECT_TRUE(clickOption().empty());
        EXPECT_EQ(w().state.mapData, file);
        TearDown();
    }
}

} // namespace
