// Console tile data through the window: the width asked before anything is cleared and offered as
// the file was last laid out, Cancel keeping everything, TileSet Width... under the same map and
// history, reloads that keep the width, the file's tile count in every rule that counts tiles,
// blocks that stay on the tiles, the refusals, and drops and Open Recent.
#include "app/Messages.h"
#include "app/NumberDialog.h"
#include "support/Lz77Reference.h"
#include "support/TileDataBytes.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"
#include "widgets/Panel.h"

#include <QLabel>
#include <QMenu>
#include <QUrl>
#include <QUndoStack>

using namespace testsupport;

namespace {

// Writes files of numbered tile patterns, opens them through the window's own commands and checks
// which questions were asked and what the view, map and selection hold afterwards. writeTileData
// makes the file; openTileData and chooseWidth trigger a menu action inside answering, which
// replies to the questions and hands them back as Asked; viewShows then compares the view pixel by
// pixel with the same pattern. Count, depth and seed given to viewShows must match those the file
// was written with. Many tests use a count that leaves the last row part empty, which separates
// tiles from places.
class TileDataLoad : public MapFileTest {
protected:
    // count tiles of the depth the name's ending gives, compressed by the disassembly projects'
    // compressor where it ends in .lz.
    QString writeTileData(const QString &name, int count, int seed = 0)
    {
        const int bits = name.contains(QLatin1String(".8bpp"), Qt::CaseInsensitive) ? 8 : 4;
        // Makes seed tiles too many and cuts that many off the front, so the file begins with the
        // pattern of tile seed. A tile takes bits * 8 bytes, 32 or 64. Rewriting a file with
        // another seed changes its pixels without changing its count.
        ByteBuffer bytes = TileDataBytes(count + seed, bits);
        bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(seed) * bits * 8);
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(PutFile(path, name.endsWith(QLatin1String(".lz")) ? ReferenceLz77(bytes) : bytes));
        return path;
    }

    // Each list keeps its own order of asking; the order between a width question and a message
    // box is not recorded.
    struct Asked {
        std::vector<NumberRequest> widths;
        std::vector<MsgRequest> boxes;
    };

    // Runs what a command does with every question answered: the width with width (nothing
    // cancels), the save offer No, anything else its first answer.
    template <class Command> Asked answering(std::optional<int> width, Command command)
    {
        Asked asked;
        // Both responders last until this function returns and write into asked, so the command
        // has to raise its questions before it returns. Work it only posts must be delivered
        // inside the command, as the drop test does.
        ScopedNumberResponder widths([&](const NumberRequest &r) {
            asked.widths.push_back(r);
            return width;
        });
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            asked.boxes.push_back(r);
            return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                 : r.buttons == MsgButtons::YesNo       ? MsgAnswer::Yes
                                                        : MsgAnswer::Ok;
        });
        command();
        return asked;
    }

    // Open TileSet with its dialog choosing path.
    Asked openTileData(const QString &path, std::optional<int> width)
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        return answering(width, [&] { Control<QAction>(w(), "mnuOpenTileSet")->trigger(); });
    }

    Asked chooseWidth(std::optional<int> width)
    {
        return answering(width, [&] { Control<QAction>(w(), "mnuTileSetWidth")->trigger(); });
    }

    // The tile set view holds count tiles of that depth laid out columns a row, in greys, and
    // the background past the last.
    ::testing::AssertionResult viewShows(int count, int bits, int columns, int seed = 0)
    {
        const PictureBox *view = Control<PictureBox>(w(), "picTileSet");
        const QImage &image = view->image();
        // Rounds up, so a part-filled last row counts: 1024 tiles 24 a row give (1024 + 23) / 24 =
        // 43 rows, with 43 * 24 = 1032 places and 8 of them background.
        const int rows = (count + columns - 1) / columns;
        // Checked before the pixels, so that the loop runs over an image of the expected size and
        // a wrong layout is reported as such.
        if (image.size() != QSize(8 * columns, 8 * rows) || view->size() != image.size())
            return ::testing::AssertionFailure() << "view of " << image.width() << "x" << image.height();
        if (w().state.tileSet.tileCount != count)
            return ::testing::AssertionFailure() << w().state.tileSet.tileCount << " tiles";
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int tile = (y / 8) * columns + x / 8;
                // The file's tile 0 carries the pattern of tile seed, hence tile + seed for the
                // pattern but the bare tile for the comparison with count.
                const QRgb want = tile < count ? TileDataGrey(TileDataNumber(tile + seed, x % 8, y % 8, bits), bits)
                                               : view->backColor().rgb();
                if (image.pixel(x, y) != want)
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of tile " << tile;
            }
        return ::testing::AssertionSuccess();
    }

    QString selectedTile() { return Control<QLabel>(w(), "lblTileNr")->text(); }
    QAction *tileSetWidth() { return Control<QAction>(w(), "mnuTileSetWidth"); }
};

TEST_F(TileDataLoad, AsksTheWidthOfferingTheFilesLastThenTheLastChosen)
{
    const QString big = writeTileData("big.4bpp", 1024), small = writeTileData("small.8bpp.lz", 20);

    // 1024 tiles 24 a row make 43 rows of places: the file's count is what the limit takes.
    Asked asked = openTileData(big, 24);
    ASSERT_EQ(asked.widths.size(), 1u);
    EXPECT_EQ(asked.widths[0].title, "TileSet Width");
    EXPECT_EQ(asked.widths[0].label, "Tiles a row (1 to 64):");
    EXPECT_EQ(asked.widths[0].value, 16);
    EXPECT_EQ(asked.widths[0].minimum, 1);
    EXPECT_EQ(asked.widths[0].maximum, 64);
    EXPECT_TRUE(asked.boxes.empty());
    EXPECT_TRUE(viewShows(1024, 4, 24));
    EXPECT_EQ(w().state.tileSetPath, big);
    EXPECT_TRUE(tileSetWidth()->isEnabled());
    EXPECT_TRUE(Control<QAction>(w(), "mnuSaveTileMap")->isEnabled());
    EXPECT_EQ(w().state.mapData, ByteBuffer(1200, 0));
    EXPECT_EQ(w().windowTitle(), w().state.baseCaption);

    asked = openTileData(small, 5);
    ASSERT_EQ(asked.widths.size(), 1u);
    EXPECT_EQ(asked.widths[0].value, 24) << "the last width chosen";
    EXPECT_TRUE(viewShows(20, 8, 5));

    // The last width chosen is now 5, so an offer of 24 can only be the one remembered for this
    // file. The next open turns this round: 24 was chosen last, and small must still offer its own
    // 5.
    EXPECT_EQ(openTileData(big, 24).widths.at(0).value, 24) << "the file's own";
    freshWindow();
    EXPECT_EQ(openTileData(small, 7).widths.at(0).value, 5) << "kept across runs";

    // A picture has no width to choose.
    loadTileSet(4, 4);
    EXPECT_FALSE(tileSetWidth()->isEnabled());
}

TEST_F(TileDataLoad, CancelKeepsTheTileSetAndTheMap)
{
    loadTileSet(8, 8);
    openMap(MixedMap(600, 2, 64));
    const ByteBuffer map = w().state.mapData;
    const QString path = w().state.tileSetPath;
    // A deep copy, so that later drawing in the view cannot touch the picture compared at the end.
    const QImage tiles = Control<PictureBox>(w(), "picTileSet")->image().copy();
    const QString caption = w().windowTitle();

    // The save offer is answered No, so it is the cancelled width alone that must keep the tile
    // set and the map.
    const Asked asked = openTileData(writeTileData("tiles.4bpp", 40), std::nullopt);
    EXPECT_EQ(asked.widths.size(), 1u);
    ASSERT_EQ(asked.boxes.size(), 1u) << "the save offer alone";
    EXPECT_EQ(w().state.tileSetPath, path);
    EXPECT_EQ(w().state.mapData, map);
    EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->image(), tiles);
    EXPECT_EQ(w().windowTitle(), caption);
    EXPECT_TRUE(Control<QAction>(w(), "mnuSaveTileMap")->isEnabled());
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(TileDataLoad, RefusalsAskNoWidthAndLeaveNoTileSet)
{
    const QString shown = QDir::toNativeSeparators(dir.path());
    // The bytes hit one refusal each: no tiles at all, 100 bytes where 64 make a tile, and 1025
    // tiles, one over the limit. The LZ77 header 10 20 80 00 holds the unpacked size low byte
    // first, 0x8020 = 32800, which is 1025 tiles of 32 bytes; no packed data follows it. A first
    // byte of 0x30 marks run-length data instead.
    const struct {
        const char *name;
        ByteBuffer bytes;
        QStringList says;
    } cases[] = {
        {"empty.4bpp", {}, {"32-byte tiles", "has 0 bytes"}},
        {"odd.8bpp", ByteBuffer(100), {"64-byte tiles", "has 100 bytes"}},
        {"many.4bpp", TileDataBytes(1025, 4),
         {"A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1025 tiles."}},
        {"over.4bpp.lz", {0x10, 0x20, 0x80, 0x00}, {"LZ77", "32800 bytes"}},
        {"rle.8bpp.lz", {0x30, 64, 0, 0}, {"LZ77", "run-length"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(PutFile(path, c.bytes));
        const Asked asked = openTileData(path, 16);
        EXPECT_TRUE(asked.widths.empty());
        ASSERT_EQ(asked.boxes.size(), 1u);
        const QString text = asked.boxes[0].text;
        // The text for too many tiles names no file; the other refusals must show the full path
        // with native separators.
        EXPECT_TRUE(QString::fromLatin1(c.name) == "many.4bpp" || text.contains(shown + QDir::separator() + c.name))
            << text.toStdString();
        for (const QString &part : c.says)
            EXPECT_TRUE(text.contains(part)) << text.toStdString();
        EXPECT_TRUE(w().state.tileSetPath.isEmpty());
        EXPECT_FALSE(Control<QAction>(w(), "mnuSaveTileMap")->isEnabled());
        EXPECT_FALSE(tileSetWidth()->isEnabled());
    }
    // The limit comes from the window's mode and not from the file's ending: 257 tiles are far
    // below 1024 but one over the 256 of 8BPP.
    useMode(ColourMode::Bpp8);
    const Asked eightBpp = openTileData(writeTileData("257.4bpp", 257), 16);
    ASSERT_EQ(eightBpp.boxes.size(), 1u);
    EXPECT_EQ(eightBpp.boxes[0].text, Messages::TileSetTooManyTiles(ColourMode::Bpp8, 257).text);
}

TEST_F(TileDataLoad, TileSetWidthLaysTheTilesOutAnewUnderTheSameMapAndHistory)
{
    openTileData(writeTileData("tiles.4bpp", 40), 16);
    openMap(MixedMap(600, 2, 40));
    PictureBox *tiles = Control<PictureBox>(w(), "picTileSet");
    Click(tiles, QPoint(8 * 5 + 3, 8 * 1 + 3)); // tile 21
    ASSERT_EQ(selectedTile(), "No. 015");
    const ByteBuffer opened = w().state.mapData;
    Click(Control<PictureBox>(w(), "picTileMap"), QPoint(3, 3));
    const ByteBuffer painted = w().state.mapData;
    // If the click painted nothing, the undo at the end would have nothing to bring back and would
    // prove nothing.
    ASSERT_NE(painted, opened);
    const QImage mapView = Control<PictureBox>(w(), "picTileMap")->image().copy();
    ASSERT_TRUE(Control<ScrollBar>(w(), "HTSScroll")->isEnabled());

    EXPECT_TRUE(chooseWidth(std::nullopt).boxes.empty());
    EXPECT_TRUE(viewShows(40, 4, 16)) << "cancelled";

    const Asked asked = chooseWidth(5);
    ASSERT_EQ(asked.widths.size(), 1u);
    EXPECT_EQ(asked.widths[0].value, 16) << "the width it has";
    EXPECT_TRUE(asked.boxes.empty());
    EXPECT_TRUE(viewShows(40, 4, 5));
    // The map stores tile numbers and not places in the view, so a new layout must leave its bytes
    // and its picture alone. Only the selection, which is a place, returns to the first tile.
    EXPECT_EQ(w().state.mapData, painted);
    EXPECT_EQ(Control<PictureBox>(w(), "picTileMap")->image(), mapView);
    EXPECT_EQ(selectedTile(), "No. 000");
    EXPECT_EQ(Control<Panel>(w(), "frmTileSet")->title(), "TileSet (00,00)");
    EXPECT_FALSE(Control<ScrollBar>(w(), "HTSScroll")->isEnabled()) << "5 tiles fit the holder's width";

    Click(tiles, QPoint(8 * 1 + 3, 8 * 4 + 3));
    EXPECT_EQ(selectedTile(), "No. 015") << "tile 21 is now in row 4";
    ASSERT_TRUE(Control<QAction>(w(), "mnuUndo")->isEnabled());
    Control<QAction>(w(), "mnuUndo")->trigger();
    EXPECT_EQ(w().state.mapData, opened) << "the paint before is still a step";
    EXPECT_EQ(openTileData(w().state.tileSetPath, 5).widths.at(0).value, 5) << "the file's new width";
}

TEST_F(TileDataLoad, AReloadKeepsTheWidthAndAsksNothing)
{
    const QString path = writeTileData("tiles.8bpp", 40);
    openTileData(path, 5);
    openMap(MixedMap(600, 2, 40));
    const ByteBuffer map = w().state.mapData;

    // Both the count and the pixels differ from the first file, so viewShows cannot pass on tiles
    // left over from before.
    writeTileData("tiles.8bpp", 45, 3);
    // A width question would be recorded here and then cancelled, so an unwanted one shows up in
    // widths.
    const Asked byHand = answering(std::nullopt, [&] { Control<QAction>(w(), "mnuReloadTileSet")->trigger(); });
    EXPECT_TRUE(byHand.widths.empty());
    EXPECT_TRUE(byHand.boxes.empty());
    EXPECT_TRUE(viewShows(45, 8, 5, 3));
    EXPECT_EQ(w().state.mapData, map);
    EXPECT_TRUE(tileSetWidth()->isEnabled());

    writeTileData("tiles.8bpp", 45, 9);
    // Waits, with events running, until the change on disk has started the reload timer, then
    // fires it by hand instead of sitting out its interval. The count stays 45, so only the
    // pattern of seed 9 tells the new tiles from the old.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Control<QTimer>(w(), "tmrTileSetReload")->isActive(); }, 5000));
    const Asked onDisk = answering(std::nullopt, [&] { Tick(Control<QTimer>(w(), "tmrTileSetReload")); });
    EXPECT_TRUE(onDisk.widths.empty());
    EXPECT_TRUE(onDisk.boxes.empty());
    EXPECT_TRUE(viewShows(45, 8, 5, 9));

    // Fewer tiles than the map names: refused with the file's count, the tiles kept.
    writeTileData("tiles.8bpp", 30);
    const Asked fewer = answering(std::nullopt, [&] { Control<QAction>(w(), "mnuReloadTileSet")->trigger(); });
    ASSERT_EQ(fewer.boxes.size(), 1u);
    EXPECT_TRUE(fewer.boxes[0].text.contains("now has 30 tiles")) << fewer.boxes[0].text.toStdString();
    // Seed 9 is still expected, so the refused file has replaced neither the count nor the pixels.
    EXPECT_TRUE(viewShows(45, 8, 5, 9));
}

TEST_F(TileDataLoad, EveryRuleThatCountsTilesTakesTheFilesCount)
{
    // 40 tiles in 48 places: tile 45 has a place but is no tile, so the map's open asks.
    openTileData(writeTileData("forty.4bpp", 40), 16);
    ByteBuffer map = MixedMap(600, 2, 40);
    // Entries take two bytes, low byte first, so this gives the second cell a tile number between
    // the 40 tiles and the 48 places.
    map[2] = 45;
    const std::vector<MsgRequest> asked = openRaw(writeRaw(map));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, Messages::ReplaceMissingTiles().text);

    // 256 tiles in 264 places stay for 8BPP; 300 do not.
    openTileData(writeTileData("256.4bpp", 256), 24);
    Asked switched = answering(std::nullopt, [&] { Control<QAction>(w(), "mnu8BPP")->trigger(); });
    ASSERT_EQ(switched.boxes.size(), 1u);
    EXPECT_EQ(switched.boxes[0].text, Messages::ModeSwitchClearsMap().text);
    EXPECT_TRUE(viewShows(256, 4, 24));
    EXPECT_TRUE(tileSetWidth()->isEnabled());

    // Back to 4BPP first, since 300 tiles are over the limit of 256 and would be refused on
    // opening. Here they have to be loaded before the switch can turn them away.
    useMode(ColourMode::Bpp4);
    openTileData(writeTileData("300.4bpp", 300), 24);
    switched = answering(std::nullopt, [&] { Control<QAction>(w(), "mnu8BPP")->trigger(); });
    ASSERT_EQ(switched.boxes.size(), 1u);
    EXPECT_EQ(switched.boxes[0].text, Messages::TileSetTooBigFor8Bpp().text);
    EXPECT_TRUE(w().state.tileSetPath.isEmpty());
    EXPECT_FALSE(tileSetWidth()->isEnabled());
}

TEST_F(TileDataLoad, BlocksStayOnTheTiles)
{
    // 20 tiles 7 a row: the last row holds tiles 14 to 19 and one empty place.
    openTileData(writeTileData("tiles.8bpp", 20), 7);
    PictureBox *tiles = Control<PictureBox>(w(), "picTileSet");
    const auto at = [](int column, int row) { return QPoint(8 * column + 4, 8 * row + 4); };
    Click(tiles, at(3, 1));
    ASSERT_EQ(selectedTile(), "No. 00A");

    // Column 6, row 2 is place 6 + 2 * 7 = 20, one past the last tile, 19.
    Click(tiles, at(6, 2));
    EXPECT_EQ(selectedTile(), "No. 00A") << "the empty place takes nothing";
    Move(tiles, at(6, 1));
    ASSERT_TRUE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible());
    Move(tiles, at(6, 2));
    EXPECT_FALSE(Control<RectMarker>(w(), "shpTileSetHover")->isVisible());

    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    // This is tile 19. Two tiles from there would take in the empty place, so the block starts one
    // column earlier, at 4 + 2 * 7 = 18, hex 012.
    Click(tiles, at(5, 2));
    EXPECT_EQ(selectedTile(), "No. 012") << "the block ends at the last tile";

    ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    // Six clicks from a width of 2 would reach 8. With three rows the block must include the last
    // one, which has 6 tiles, so the width stops there; two rows, both full, allow 7.
    for (int i = 0; i < 6; ++i)
        ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    EXPECT_EQ(w().state.selWidth, 6) << "three rows are as wide as the last one";
    ClickButton(Control<QPushButton>(w(), "cmdDecH"));
    ClickButton(Control<QPushButton>(w(), "cmdIncW"));
    EXPECT_EQ(w().state.selWidth, 7);
    ClickButton(Control<QPushButton>(w(), "cmdIncH"));
    EXPECT_EQ(w().state.selHeight, 2) << "seven wide needs the full rows";

    // Laid out 10 a row, a 7 x 2 block no longer fits: it is cut to the tiles.
    chooseWidth(10);
    // Ten a row makes two full rows, which hold 7 x 2 as it is. Twenty a row makes a single row,
    // so below the height drops to 1 and the width stays.
    EXPECT_EQ(w().state.selWidth, 7);
    EXPECT_EQ(w().state.selHeight, 2);
    chooseWidth(20);
    EXPECT_EQ(w().state.selWidth, 7);
    EXPECT_EQ(w().state.selHeight, 1);
}

TEST_F(TileDataLoad, DropsAndOpenRecentTakeTileData)
{
    const QString raw = writeTileData("tiles.4bpp", 30);
    openTileData(raw, 8);
    const QImage fromRaw = Control<PictureBox>(w(), "picTileSet")->image().copy();

    const QString packed = writeTileData("tiles.4bpp.lz", 30);
    Asked dropped = answering(8, [&] {
        ASSERT_TRUE(DropUrls(window.get(), {QUrl::fromLocalFile(packed)}));
        // Delivers what the drop has posted to the window while the responders are still in place;
        // after answering returns, the width question would find no answer here.
        QCoreApplication::sendPostedEvents(window.get());
    });
    ASSERT_EQ(dropped.widths.size(), 1u);
    EXPECT_EQ(w().state.tileSetPath, packed);
    EXPECT_EQ(Control<PictureBox>(w(), "picTileSet")->image(), fromRaw) << "opens as its raw bytes";

    ASSERT_GE(w().recentFileEntries().size(), 2);
    // The newest file comes first, so packed is entry 0 and raw, opened before it, is entry 1.
    QAction *rawEntry = w().recentFileEntries()[1];
    ASSERT_EQ(rawEntry->data().toString(), raw);
    const Asked recent = answering(12, [&] { rawEntry->trigger(); });
    ASSERT_EQ(recent.widths.size(), 1u);
    EXPECT_EQ(recent.widths[0].value, 8);
    EXPECT_EQ(w().state.tileSetPath, raw);
    // Thirty tiles 12 a row fill 3 rows of 36 places, so the last 6 must show the background.
    EXPECT_TRUE(viewShows(30, 4, 12));
}

} // namespace
