// The editor started with arguments, through the parser and the window's start as main() runs
// them: the mode first, the tile set, then its map told apart by ending in any order (a .rmp one
// as a Sphere map), the size and the screenblock order asked for, every message as the commands
// give it, and a missing path named.
#include "app/Messages.h"
#include "cli/CommandLine.h"
#include "mapdata/KeepRatioSizes.h"
#include "mapdata/Lz77.h"
#include "mapdata/ScreenblockOrder.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QFile>

using namespace testsupport;

namespace {

class StartupFiles : public MapFileTest {
protected:
    // Starts the window with the arguments after the program's name; returns the boxes shown,
    // each answered with OK.
    std::vector<MsgRequest> start(const QStringList &arguments)
    {
        const CommandLineParse parsed = ParseCommandLine(QStringList{QStringLiteral("orvel")} + arguments);
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        EXPECT_EQ(parsed.request.command, CommandKind::StartEditor);
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        window->startWith(parsed.request);
        return shown;
    }

    QAction *undo() const { return Control<QAction>(*window, "mnuUndo"); }

    // Whether closing the window would ask about unsaved changes; the window stays open.
    bool asksOnClosing()
    {
        bool asked = false;
        ScopedMsgResponder boxes([&](const MsgRequest &) {
            asked = true;
            return MsgAnswer::Cancel;
        });
        window->close();
        window->show();
        return asked;
    }
};

TEST_F(StartupFiles, OpensTheTileSetThenTheMapGivenInEitherOrder)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.PNG"));
    const ByteBuffer bytes = MixedMap(600, 2);
    // Any ending but a tile set's or .rmp is a raw map.
    const QString map = writeRaw(bytes, QStringLiteral("level.bin"));
    for (const QStringList &arguments : {QStringList{tiles, map}, QStringList{map, tiles}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        freshWindow();
        EXPECT_TRUE(start(arguments).empty());
        EXPECT_EQ(window->state.tileSetPath, tiles);
        EXPECT_EQ(window->state.mapData, bytes);
        EXPECT_EQ(window->state.mapFilePath, map);
        EXPECT_EQ(mapSize(), QSize(8, 75));
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_EQ(undo()->text(), QStringLiteral("&Undo Open TileMap"));
        EXPECT_FALSE(asksOnClosing()) << "the map is what its file holds";
    }

    freshWindow();
    EXPECT_TRUE(start({tiles}).empty());
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_EQ(window->state.mapData, ByteBuffer(1200, 0));
}

// A map named .lz opens through its stream, in the screenblock order and at the size asked for.
TEST_F(StartupFiles, ACompressedMapOpensThroughItsStream)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    const ByteBuffer file = MixedMap(2048, 2);
    const QString map = writeRaw(CompressLz77(file), QStringLiteral("level.bin.lz"));
    EXPECT_TRUE(start({map, QStringLiteral("--screenblocks"), tiles, QStringLiteral("--size=64x32")}).empty());
    EXPECT_EQ(mapSize(), QSize(64, 32));
    EXPECT_EQ(window->state.mapData, ScreenblocksToRowMajor(file, {64, 32}));
    EXPECT_EQ(window->state.mapFilePath, map);
    EXPECT_TRUE(viewShowsBuffer());
}

TEST_F(StartupFiles, ARmpMapInAnyCaseIsImportedAsASphereMap)
{
    const QString real = QStringLiteral(ORVEL_FIXTURES_DIR "/sphere/test.rmp");
    if (!QFile::exists(real))
        GTEST_SKIP() << "no fixture at " << real.toStdString();
    const QString map = dir.filePath(QStringLiteral("LEVEL.RMP"));
    ASSERT_TRUE(QFile::copy(real, map));
    const QString tiles = writeImage(TileSheet(32, 32), QStringLiteral("tiles.bmp"));
    EXPECT_TRUE(start({map, tiles}).empty());
    EXPECT_EQ(mapSize(), QSize(40, 30)) << "the first layer's size";
    EXPECT_EQ(window->state.mapFilePath, map);
    const ByteBuffer layer = window->state.mapData;

    // At another size of its list, the same entries re-wrapped, in the import's one step.
    freshWindow();
    EXPECT_TRUE(start({tiles, map, QStringLiteral("--size=30x40")}).empty());
    EXPECT_EQ(mapSize(), QSize(30, 40));
    EXPECT_EQ(window->state.mapData, layer);
    EXPECT_EQ(undo()->text(), QStringLiteral("&Undo Open Sphere Map"));
}

TEST_F(StartupFiles, AMissingOrRefusedFileIsSaidAndTheEditorGoesOn)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    const QString odd = writeImage(Filled(100, 64), QStringLiteral("odd.bmp"));
    const QString many = writeImage(TileSheet(20, 15), QStringLiteral("many.png")); // 300 tiles
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("level.raw"));
    const QString sphere = writeRaw(ByteBuffer(64, 0), QStringLiteral("level.rmp"));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QString missingMap = dir.filePath(QStringLiteral("missing.raw"));
    // The system gives the reason in its own words.
    auto unreadable = [](const QString &path) { return QStringLiteral("Could not read \"%1\":\r\n").arg(path); };
    const QString mode = QStringLiteral("--mode");

    struct Case {
        const char *name;
        QStringList arguments;
        QString said; // the text, or how it starts
        bool tileSetLoaded;
    };
    const Case cases[] = {
        {"missing tile set, the map is not tried", {missing, map}, unreadable(missing), false},
        {"refused tile set, the map is not tried", {map, odd}, Messages::TileSetNotMultipleOfEight(100, 64).text,
         false},
        {"tile set past the mode's limit", {mode, QStringLiteral("8bpp"), many, map},
         Messages::TileSetTooManyTiles(ColourMode::Bpp8, 300).text, false},
        {"missing map", {tiles, missingMap}, unreadable(missingMap), true},
        {"map outside the limits", {tiles, writeRaw(ByteBuffer(100, 0), QStringLiteral("short.raw"))},
         Messages::RawMapWrongLength(QStringLiteral("ORVEL [4BPP Mode]")).text, true},
        {"map given alone", {map}, Messages::MapNeedsTileSet(map).text, false},
        {"Sphere map in 8BPP", {tiles, sphere, mode, QStringLiteral("8bpp")}, Messages::SphereMapNeeds4Bpp(sphere).text,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        const std::vector<MsgRequest> shown = start(c.arguments);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(c.said)) << shown[0].text.toStdString();
        EXPECT_EQ(window->state.tileSetPath.isEmpty(), !c.tileSetLoaded);
        EXPECT_EQ(window->state.mapData.size(), std::size_t(600) * window->bytesPerEntry());
        EXPECT_EQ(window->state.mapData, ByteBuffer(window->state.mapData.size(), 0));
        EXPECT_EQ(mapSize(), QSize(30, 20));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Control<QAction>(*window, "mnuOpenTileSet")->isEnabled());
    }
}

// The same file means other entries in each mode: it is read as the mode given, before the tile
// set, whose limit is the mode's too.
TEST_F(StartupFiles, StartsInTheModeGivenBeforeAnythingIsRead)
{
    const QString tiles = writeImage(TileSheet(20, 15), QStringLiteral("tiles.png")); // 300 tiles
    const QString small = writeImage(TileSheet(8, 8), QStringLiteral("small.png"));
    const ByteBuffer eight = MixedMap(600, 1);
    const ByteBuffer text = MixedMap(600, 2, 300);
    struct Case {
        const char *mode;
        const QString *tileSet;
        ByteBuffer bytes;
        ColourMode expected;
        QSize firstSize;
        const char *caption;
    };
    const Case cases[] = {
        {"8bpp", &small, eight, ColourMode::Bpp8, {8, 75}, "ORVEL [8BPP Mode]"},
        {"8BPP-text", &tiles, text, ColourMode::Bpp8Text, {8, 75}, "ORVEL [8BPP Text Mode]"},
        {"4bpp", &tiles, text, ColourMode::Bpp4, {8, 75}, "ORVEL [4BPP Mode]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        freshWindow();
        const QString map = writeRaw(c.bytes, QStringLiteral("level.raw"));
        // No question about tiles past the tile set: each entry is read as its mode has it.
        EXPECT_TRUE(start({map, QStringLiteral("--mode"), QString::fromLatin1(c.mode), *c.tileSet}).empty());
        EXPECT_EQ(window->state.colourMode, c.expected);
        EXPECT_EQ(window->state.mapData, c.bytes);
        EXPECT_EQ(mapSize(), c.firstSize);
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(Control<QAction>(*window, "mnu8BPP")->isChecked(), c.expected == ColourMode::Bpp8);
    }
}

TEST_F(StartupFiles, TheSizeGivenIsChosenInTheListAsPartOfTheOpen)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    const ByteBuffer bytes = MixedMap(600, 2);
    const QString map = writeRaw(bytes, QStringLiteral("level.raw"));
    for (const QStringList &arguments : {QStringList{QStringLiteral("--size"), QStringLiteral("30x20"), tiles, map},
                                         QStringList{map, QStringLiteral("--size=30x20"), tiles}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        freshWindow();
        EXPECT_TRUE(start(arguments).empty());
        EXPECT_EQ(mapSize(), QSize(30, 20));
        EXPECT_EQ(window->state.mapData, bytes);
        EXPECT_EQ(Control<QComboBox>(*window, "cmbTMSize")->currentText(), QStringLiteral("30x20"));
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_FALSE(asksOnClosing()) << "a size is no change to the file";
        // One step: undone, the editor is back where it started.
        undo()->trigger();
        EXPECT_EQ(window->state.mapData, ByteBuffer(1200, 0));
        EXPECT_EQ(mapSize(), QSize(30, 20));
        EXPECT_FALSE(undo()->isEnabled());
    }

    // A size the list lacks is said with the sizes it has; the map opens at its first.
    freshWindow();
    const std::vector<MsgRequest> shown = start({tiles, map, QStringLiteral("--size"), QStringLiteral("31x20")});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Messages::SizeNotInList(map, {31, 20}, KeepRatioSizesForBytes(1200, 2), {8, 75}).text);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("8x75, 10x60, 12x50")));
    EXPECT_EQ(mapSize(), QSize(8, 75));
    EXPECT_EQ(window->state.mapData, bytes);
    EXPECT_EQ(undo()->text(), QStringLiteral("&Undo Open TileMap"));
}

// A 64 x 32 background whose file holds the left screen, then the right one.
TEST_F(StartupFiles, ScreenblocksAreReadInTheirPlacesForThisRunOnly)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    ByteBuffer file, sideBySide;
    for (int n = 0; n < 2048; ++n)
        file.insert(file.end(), {std::uint8_t(n < 1024 ? 5 : 9), 0});
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 64; ++column)
            sideBySide.insert(sideBySide.end(), {std::uint8_t(column < 32 ? 5 : 9), 0});
    const QString map = writeRaw(file, QStringLiteral("wide.raw"));
    const QString size = QStringLiteral("--size=64x32");

    struct Case {
        QStringList arguments;
        bool screenblocks;
        const ByteBuffer *rows;
    };
    const Case cases[] = {
        {{QStringLiteral("--screenblocks"), map, size, tiles}, true, &sideBySide},
        {{map, size, tiles, QStringLiteral("--screenblocks"), QStringLiteral("--mode=8bpp-text")}, true, &sideBySide},
        {{map, size, tiles}, false, &file},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        freshWindow();
        EXPECT_TRUE(start(c.arguments).empty());
        EXPECT_EQ(window->state.screenblockOrder, c.screenblocks);
        EXPECT_EQ(Control<QAction>(*window, "mnuScreenblockOrder")->isChecked(), c.screenblocks);
        EXPECT_EQ(mapSize(), QSize(64, 32));
        EXPECT_EQ(window->state.mapData, *c.rows);
        EXPECT_TRUE(viewShowsBuffer());
        EXPECT_FALSE(asksOnClosing());
    }
    freshWindow();
    EXPECT_FALSE(window->state.screenblockOrder) << "the option given is not remembered";
}

} // namespace
