// The files given on the command line, opened once the window is up: the tile set, then its map
// (a .rmp one as a Sphere map), every message as the commands give it, and a missing path named.
#include "app/Messages.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QFile>

using namespace testsupport;

namespace {

class StartupFiles : public MapFileTest {
protected:
    std::vector<MsgRequest> start(const QString &tileSet, const QString &map)
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        window->openStartupFiles(tileSet, map);
        return shown;
    }
};

TEST_F(StartupFiles, OpensTheTileSetThenTheMap)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    const ByteBuffer bytes = MixedMap(600, 2);
    // Any ending but .rmp is a raw map.
    const QString map = writeRaw(bytes, QStringLiteral("level.bin"));
    EXPECT_TRUE(start(tiles, map).empty());
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_EQ(window->state.mapData, bytes);
    EXPECT_EQ(window->state.mapFilePath, map);
    EXPECT_EQ(mapSize(), QSize(8, 75));
    EXPECT_TRUE(viewShowsBuffer());

    freshWindow();
    EXPECT_TRUE(start(tiles, QString()).empty());
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_EQ(window->state.mapData, ByteBuffer(1200, 0));
}

TEST_F(StartupFiles, ARmpMapInAnyCaseIsImportedAsASphereMap)
{
    const QString real = QStringLiteral(ORVEL_FIXTURES_DIR "/sphere/test.rmp");
    if (!QFile::exists(real))
        GTEST_SKIP() << "no fixture at " << real.toStdString();
    const QString map = dir.filePath(QStringLiteral("LEVEL.RMP"));
    ASSERT_TRUE(QFile::copy(real, map));
    const QString tiles = writeImage(TileSheet(32, 32), QStringLiteral("tiles.bmp"));
    EXPECT_TRUE(start(tiles, map).empty());
    EXPECT_EQ(mapSize(), QSize(40, 30)) << "the first layer's size";
    EXPECT_EQ(window->state.mapFilePath, map);
}

TEST_F(StartupFiles, AMissingOrRefusedFileIsSaidAndTheEditorGoesOn)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    const QString odd = writeImage(Filled(100, 64), QStringLiteral("odd.bmp"));
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("level.raw"));
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QString missingMap = dir.filePath(QStringLiteral("missing.raw"));
    // The system gives the reason in its own words.
    auto unreadable = [](const QString &path) { return QStringLiteral("Could not read \"%1\":\r\n").arg(path); };

    struct Case {
        const char *name;
        QString tileSet, map;
        QString said; // the text, or how it starts
        bool tileSetLoaded;
    };
    const Case cases[] = {
        {"missing tile set, the map is not tried", missing, map, unreadable(missing),
         false},
        {"refused tile set, the map is not tried", odd, map, Messages::TileSetNotMultipleOfEight(100, 64).text, false},
        {"missing map", tiles, missingMap, unreadable(missingMap), true},
        {"map outside the limits", tiles, writeRaw(ByteBuffer(100, 0), QStringLiteral("short.raw")),
         Messages::RawMapWrongLength(QStringLiteral("ORVEL [4BPP Mode]")).text, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        const std::vector<MsgRequest> shown = start(c.tileSet, c.map);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.startsWith(c.said)) << shown[0].text.toStdString();
        EXPECT_EQ(window->state.tileSetPath.isEmpty(), !c.tileSetLoaded);
        EXPECT_EQ(window->state.mapData, ByteBuffer(1200, 0));
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(Control<QAction>(*window, "mnuOpenTileSet")->isEnabled());
    }
}

} // namespace
