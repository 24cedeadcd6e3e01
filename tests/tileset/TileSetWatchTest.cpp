// The tile set follows its file: a reload by hand (Edit > Reload TileSet) or after a change on
// disk keeps the map and draws both views from the new pixels; a reload the checks or the map
// refuse keeps the old tile set and says why, once; the watch waits for the file to be quiet and
// survives a save that renames a new file over the old one.
#include "app/Messages.h"
#include "mapdata/MapEntry.h"
#include "support/ImageBytes.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QComboBox>
#include <QFileSystemWatcher>
#include <QKeySequence>
#include <QMenu>
#include <cstdio>

using namespace testsupport;

namespace {

// A sheet of the same size whose tiles all differ from TileSheet's: turned half round.
QImage TurnedSheet(int columns, int rows)
{
    return TileSheet(columns, rows).mirrored(true, true);
}

class TileSetWatch : public MapFileTest {
protected:
    void SetUp() override
    {
        MapFileTest::SetUp();
        tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
        loadTileSet(tiles);
        // Every one of the 64 tiles, with flips and palettes.
        map = MixedMap(600, 2, 64);
        openMap(map);
    }

    QImage tileSetImage() const
    {
        return Control<PictureBox>(*window, "picTileSet")->image().convertToFormat(QImage::Format_RGB32);
    }

    // True when every cell of the map view shows its entry's tile, as sheet holds it, mirrored as
    // the entry says.
    bool mapShows(const QImage &sheet) const
    {
        const QImage &view = Control<PictureBox>(*window, "picTileMap")->image();
        const int W = window->mapWidth(), perRow = sheet.width() / 8;
        const ByteBuffer &d = window->state.mapData;
        for (int n = 0; n < int(d.size() / 2); ++n) {
            const MapEntry e = DecodeMapEntry(d[2 * n], d[2 * n + 1]);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const int sx = FlipsHorizontally(e.flip) ? 7 - x : x;
                    const int sy = FlipsVertically(e.flip) ? 7 - y : y;
                    const QRgb want = sheet.pixel((e.tileNumber % perRow) * 8 + sx, (e.tileNumber / perRow) * 8 + sy);
                    if (view.pixel((n % W) * 8 + x, (n / W) * 8 + y) != want)
                        return false;
                }
        }
        return true;
    }

    // Reload TileSet from the menu; returns the boxes shown.
    std::vector<MsgRequest> reloadByHand()
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Control<QAction>(*window, "mnuReloadTileSet")->trigger();
        return shown;
    }

    // Waits, in the event loop, for the watch to notice a change and start its quiet period.
    bool changeNoticed()
    {
        return QTest::qWaitFor([this] { return Control<QTimer>(*window, "tmrTileSetReload")->isActive(); }, 5000);
    }

    // The end of the quiet period; returns the boxes shown.
    std::vector<MsgRequest> quietPeriodEnds()
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return MsgAnswer::Ok;
        });
        Tick(Control<QTimer>(*window, "tmrTileSetReload"));
        return shown;
    }

    void expectOldTileSetKept(const QImage &old)
    {
        EXPECT_EQ(tileSetImage(), old);
        EXPECT_EQ(window->state.tileSetPath, tiles);
        EXPECT_EQ(window->state.mapData, map);
        EXPECT_TRUE(Control<QAction>(*window, "mnuSaveTileMap")->isEnabled());
        EXPECT_TRUE(mapShows(TileSheet(8, 8)));
    }

    QString tiles;
    ByteBuffer map;
};

TEST_F(TileSetWatch, ReloadByHandKeepsTheMapAndRedrawsBothViews)
{
    EXPECT_EQ(Control<QAction>(*window, "mnuReloadTileSet")->shortcut(), QKeySequence(Qt::Key_F5));
    ASSERT_TRUE(mapShows(TileSheet(8, 8)));
    Control<QComboBox>(*window, "cmbPal")->setCurrentIndex(5);
    const QImage paletteMapBefore = window->paletteMapImage().copy();
    const QImage brushBefore = Control<PictureBox>(*window, "picSelected")->image().copy();

    ASSERT_TRUE(TurnedSheet(8, 8).save(tiles));
    EXPECT_TRUE(reloadByHand().empty()) << "nothing is asked";
    EXPECT_EQ(tileSetImage(), TurnedSheet(8, 8));
    EXPECT_EQ(window->state.mapData, map);
    EXPECT_TRUE(mapShows(TurnedSheet(8, 8)));
    EXPECT_NE(window->paletteMapImage(), paletteMapBefore);
    EXPECT_NE(Control<PictureBox>(*window, "picSelected")->image(), brushBefore)
        << "the brush is taken from the new pixels";
    EXPECT_EQ(Control<QComboBox>(*window, "cmbPal")->currentIndex(), 5);

    // Larger: the map stays and the scroll bar follows the new width.
    ASSERT_TRUE(TileSheet(16, 8).save(tiles));
    EXPECT_TRUE(reloadByHand().empty());
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->size(), QSize(128, 64));
    EXPECT_TRUE(Control<ScrollBar>(*window, "HTSScroll")->isVisible());
    EXPECT_EQ(window->state.mapData, map);
    EXPECT_TRUE(mapShows(TileSheet(16, 8)));
}

TEST_F(TileSetWatch, ARefusedReloadKeepsTheOldTileSetAndSaysWhy)
{
    const QImage old = tileSetImage();
    const QString kept = QStringLiteral("The TileSet loaded before is kept.");
    // An 8 x 8 header and no image data.
    const QByteArray notAPicture = Padded(Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
                                                 'R', 0, 0, 0, 8, 0, 0, 0, 8, 8, 2, 0, 0, 0}),
                                          60);
    struct Case {
        const char *name;
        std::function<bool()> write;
        ColourMode mode;
        MsgRequest said;
    };
    const Case cases[] = {
        {"fewer tiles than the map uses", [&] { return TileSheet(8, 4).save(tiles); }, ColourMode::Bpp4,
         Messages::ReloadedTileSetLacksMapTiles(tiles, 63, 32)},
        {"no longer a multiple of 8", [&] { return Filled(100, 64).save(tiles); }, ColourMode::Bpp4,
         Messages::TileSetNotReloaded(tiles, Messages::TileSetNotMultipleOfEight(100, 64))},
        {"more tiles than 4BPP allows", [&] { return Filled(256, 264).save(tiles); }, ColourMode::Bpp4,
         Messages::TileSetNotReloaded(tiles, Messages::TileSetTooManyTiles(ColourMode::Bpp4, 1056))},
        {"not a picture", [&] { return WriteFile(tiles, notAPicture); }, ColourMode::Bpp4,
         Messages::TileSetNotReloaded(tiles, Messages::InvalidPicture())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write());
        const std::vector<MsgRequest> shown = reloadByHand();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.said.text);
        EXPECT_TRUE(shown[0].text.endsWith(kept));
        EXPECT_EQ(shown[0].icon, MsgIcon::Warning);
        expectOldTileSetKept(old);
    }
}

TEST_F(TileSetWatch, EightBppRefusesATileSetBeyondItsLimit)
{
    useMode(ColourMode::Bpp8);
    loadTileSet(tiles);
    ASSERT_TRUE(Filled(136, 128).save(tiles)); // 272 tiles
    const std::vector<MsgRequest> shown = reloadByHand();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              Messages::TileSetNotReloaded(tiles, Messages::TileSetTooManyTiles(ColourMode::Bpp8, 272)).text);
    EXPECT_EQ(tileSetImage(), TileSheet(8, 8));
}

TEST_F(TileSetWatch, AChangeOnDiskReloadsOnceTheFileIsQuiet)
{
    ASSERT_TRUE(TurnedSheet(8, 8).save(tiles));
    ASSERT_TRUE(changeNoticed());
    EXPECT_EQ(tileSetImage(), TileSheet(8, 8)) << "not before the quiet period is over";
    EXPECT_TRUE(quietPeriodEnds().empty());
    EXPECT_EQ(tileSetImage(), TurnedSheet(8, 8));
    EXPECT_TRUE(mapShows(TurnedSheet(8, 8)));
    EXPECT_EQ(window->state.mapData, map);

    // Saved by writing a new file and renaming it over the old one: the path is watched again.
    const QString written = dir.filePath(QStringLiteral("tiles.png.new"));
    ASSERT_TRUE(TileSheet(8, 8).save(written, "PNG"));
    ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(tiles).constData()), 0);
    ASSERT_TRUE(changeNoticed());
    EXPECT_TRUE(quietPeriodEnds().empty());
    EXPECT_EQ(tileSetImage(), TileSheet(8, 8));
    EXPECT_TRUE(Control<QFileSystemWatcher>(*window, "tileSetWatcher")->files().contains(tiles));

    ASSERT_TRUE(TurnedSheet(8, 8).save(tiles));
    ASSERT_TRUE(changeNoticed()) << "still watched after the rename";
    EXPECT_TRUE(quietPeriodEnds().empty());
    EXPECT_EQ(tileSetImage(), TurnedSheet(8, 8));
}

TEST_F(TileSetWatch, AFileThatIsGoneWaitsQuietlyUntilItIsBack)
{
    const QImage old = tileSetImage();
    ASSERT_TRUE(QFile::remove(tiles));
    ASSERT_TRUE(changeNoticed());
    EXPECT_TRUE(quietPeriodEnds().empty()) << "a deleted file is not a broken tile set";
    expectOldTileSetKept(old);

    ASSERT_TRUE(TurnedSheet(8, 8).save(tiles));
    ASSERT_TRUE(changeNoticed()) << "the folder's watch sees the file come back";
    EXPECT_TRUE(quietPeriodEnds().empty());
    EXPECT_EQ(tileSetImage(), TurnedSheet(8, 8));
    EXPECT_TRUE(Control<QFileSystemWatcher>(*window, "tileSetWatcher")->files().contains(tiles));
}

TEST_F(TileSetWatch, ABrokenFileSavedAgainAndAgainIsSaidOnce)
{
    std::vector<MsgRequest> shown;
    ScopedMsgResponder boxes([&](const MsgRequest &r) {
        shown.push_back(r);
        return MsgAnswer::Ok;
    });
    const QImage old = tileSetImage();
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(Filled(100, 64, 0xFF000000u + QRgb(save)).save(tiles));
        // With nothing scripted the quiet period ends by itself: the whole way as in use.
        ASSERT_TRUE(changeNoticed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Control<QTimer>(*window, "tmrTileSetReload")->isActive(); }, 5000));
    }
    EXPECT_EQ(shown.size(), 1u);
    expectOldTileSetKept(old);

    ASSERT_TRUE(TurnedSheet(8, 8).save(tiles));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tileSetImage() == TurnedSheet(8, 8); }, 5000));
    ASSERT_TRUE(Filled(100, 64).save(tiles));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 5000)) << "said again after a good reload";
}

TEST_F(TileSetWatch, OnlyTheTileSetLoadedNowIsWatched)
{
    EXPECT_EQ(Control<QFileSystemWatcher>(*window, "tileSetWatcher")->files(), QStringList{tiles});
    {
        ScopedMsgResponder refusal([](const MsgRequest &) { return MsgAnswer::Ok; });
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) {
            return FileDialogAnswer{writeImage(Filled(100, 64), QStringLiteral("odd.bmp")), 1};
        });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
    }
    ASSERT_TRUE(window->state.tileSetPath.isEmpty());
    EXPECT_TRUE(Control<QFileSystemWatcher>(*window, "tileSetWatcher")->files().isEmpty());
    EXPECT_FALSE(Control<QAction>(*window, "mnuReloadTileSet")->isEnabled());

    freshWindow();
    EXPECT_FALSE(Control<QAction>(*window, "mnuReloadTileSet")->isEnabled()) << "nothing to reload before a tile set";
}

} // namespace
