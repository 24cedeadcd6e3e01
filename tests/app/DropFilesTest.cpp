// Files dropped on the window: each kind opened by its command, a tile set and its map in one
// drop, and drops refused with a message for a kind not known or not allowed yet.
#include "app/Messages.h"
#include "mapdata/Lz77.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QFile>
#include <QUrl>

using namespace testsupport;

namespace {

class DropFiles : public MapFileTest {
protected:
    // Drags the files over the map view and drops them there, as a file manager does; the
    // commands run once the drop is over. Returns whether the drag was taken and the boxes shown.
    bool drop(const QStringList &paths, std::vector<MsgRequest> *shown = nullptr, QList<QUrl> urls = {})
    {
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        if (!DropUrls(Control<PictureBox>(*window, "picTileMap"), urls))
            return false;

        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            if (shown)
                shown->push_back(r);
            else
                ADD_FAILURE() << "message box on dropping: " << r.text.toStdString();
            return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
        });
        QCoreApplication::sendPostedEvents(window.get());
        return true;
    }
};

TEST_F(DropFiles, EachKindIsOpenedByItsCommand)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.PNG"));
    ASSERT_TRUE(drop({tiles}));
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_TRUE(Control<QAction>(*window, "mnuSaveTileMap")->isEnabled());

    const ByteBuffer bytes = MixedMap(600, 2);
    const QString map = writeRaw(bytes, QStringLiteral("level.tmap"));
    ASSERT_TRUE(drop({map}));
    EXPECT_EQ(window->state.mapData, bytes);
    EXPECT_EQ(window->state.mapFilePath, map);
    EXPECT_TRUE(viewShowsBuffer());

    // Another tile set over the map: the save offer comes as from the menu (answered No).
    std::vector<MsgRequest> shown;
    const QString other = dir.filePath(QStringLiteral("other.gif"));
    ASSERT_TRUE(WriteFile(other, GifImage(32, 32, [](int x, int y) { return (x + y) % 4; })));
    ASSERT_TRUE(drop({other}, &shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Messages::SaveBeforeNewTileSet().text);
    EXPECT_EQ(window->state.tileSetPath, other);
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->size(), QSize(32, 32));
}

TEST_F(DropFiles, ASphereMapIsImported)
{
    const QString real = QStringLiteral(ORVEL_FIXTURES_DIR "/sphere/village.rmp");
    if (!QFile::exists(real))
        GTEST_SKIP() << "no fixture at " << real.toStdString();
    loadTileSet(writeImage(TileSheet(32, 32), QStringLiteral("tiles.bmp")));
    ASSERT_TRUE(drop({real}));
    EXPECT_EQ(mapSize(), QSize(40, 30));
    EXPECT_EQ(window->state.mapFilePath, real);
}

// The console's own endings are maps: a .bin raw, a .bin.lz through its stream.
TEST_F(DropFiles, ConsoleMapsAreOpenedAsMaps)
{
    loadTileSet(writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp")));
    const ByteBuffer raw = MixedMap(600, 2);
    const ByteBuffer packed = MixedMap(1024, 2, 64, 7);
    const QString bin = writeRaw(raw, QStringLiteral("level.bin"));
    const QString lz = writeRaw(CompressLz77(packed), QStringLiteral("level.bin.lz"));
    for (const auto &[path, bytes] : {std::pair{bin, raw}, std::pair{lz, packed}}) {
        ASSERT_TRUE(drop({path}));
        EXPECT_EQ(window->state.mapData, bytes) << path.toStdString();
        EXPECT_EQ(window->state.mapFilePath, path);
    }
}

// Palette files open through Open Palette alone: dropped, they are what their endings make them
// elsewhere, or refused.
TEST_F(DropFiles, PaletteFilesAreNeverTakenAsPalettes)
{
    loadTileSet(writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp")));
    const QString jasc = dir.filePath(QStringLiteral("title.pal"));
    const QString console = dir.filePath(QStringLiteral("title.gbapal"));
    ASSERT_TRUE(PutFile(jasc, ByteBuffer{'J', 'A', 'S', 'C', '-', 'P', 'A', 'L', '\n', '0', '1', '0', '0', '\n', '1',
                                         '\n', '1', ' ', '2', ' ', '3', '\n'}));
    ASSERT_TRUE(PutFile(console, ByteBuffer(32, 0x1F)));
    for (const QString &path : {jasc, console}) {
        std::vector<MsgRequest> shown;
        ASSERT_TRUE(drop({path}, &shown));
        ASSERT_EQ(shown.size(), 1u) << path.toStdString();
        EXPECT_EQ(shown[0].text, Messages::FileKindUnknown(path).text);
        EXPECT_TRUE(window->state.palettes.isEmpty());
    }
}

TEST_F(DropFiles, ATileSetAndItsMapTogetherOpenTileSetFirst)
{
    const ByteBuffer bytes = MixedMap(600, 2);
    const QString map = writeRaw(bytes, QStringLiteral("level.raw"));
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    ASSERT_TRUE(drop({map, tiles}));
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_EQ(window->state.mapData, bytes) << "the map came after the tile set that would clear it";
}

TEST_F(DropFiles, AKindNotKnownOrNotAllowedNowIsRefusedWithAMessage)
{
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(PutFile(notes, ByteBuffer(4, 'a')));
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("level.raw"));
    const QString sphere = writeRaw(ByteBuffer(64, 0), QStringLiteral("level.rmp"));

    struct Case {
        const char *name;
        QString path;
        MsgRequest refusal;
    };
    const Case beforeTileSet[] = {
        {"unknown ending", notes, Messages::FileKindUnknown(notes)},
        {"map before a tile set", map, Messages::MapNeedsTileSet(map)},
        {"Sphere map before a tile set", sphere, Messages::MapNeedsTileSet(sphere)},
    };
    for (const Case &c : beforeTileSet) {
        std::vector<MsgRequest> shown;
        ASSERT_TRUE(drop({c.path}, &shown)) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].text, c.refusal.text) << c.name;
        EXPECT_EQ(shown[0].title, QStringLiteral("INFO")) << c.name;
    }
    EXPECT_EQ(window->state.mapData, ByteBuffer(1200, 0));
    EXPECT_TRUE(window->state.mapFilePath.isEmpty());

    useMode(ColourMode::Bpp8);
    loadTileSet(writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp")));
    std::vector<MsgRequest> shown;
    ASSERT_TRUE(drop({sphere}, &shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Messages::SphereMapNeeds4Bpp(sphere).text);

    // Nothing that is a file at all: the drag is not taken.
    EXPECT_FALSE(drop({}, nullptr, {QUrl(QStringLiteral("https://example.org/tiles.png"))}));
}

} // namespace
