// File > Open Recent in the window: files opened and saved come first, eight at most, across
// runs; an entry runs its command with its path and every question of it; a file gone leaves
// the list with a message; "Clear List"; and which entries the state lets the user choose.
#include "app/EditorSettings.h"
#include "app/Messages.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

using namespace testsupport;

namespace {

class RecentFiles : public MapFileTest {
protected:
    QStringList entryTexts() const
    {
        QStringList texts;
        for (QAction *entry : window->recentFileEntries())
            texts << entry->text();
        return texts;
    }

    // What a person sees: the texts the menu would show, in their order.
    QStringList expectedTexts(const QStringList &paths) const
    {
        QStringList texts;
        for (int i = 0; i < paths.size(); ++i)
            texts << RecentFileMenuText(i, paths[i]);
        return texts;
    }

    void saveTo(const QString &path)
    {
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
        ScopedMsgResponder boxes([](const MsgRequest &r) {
            EXPECT_EQ(r.text, QStringLiteral("TileMap was saved successfully!"));
            return MsgAnswer::Ok;
        });
        Control<QAction>(*window, "mnuSaveTileMap")->trigger();
    }

    // Chooses entry index of Open Recent as a click on it does; returns the boxes shown, each
    // answered with answer.
    std::vector<MsgRequest> choose(int index, MsgAnswer answer = MsgAnswer::Ok)
    {
        std::vector<MsgRequest> shown;
        ScopedMsgResponder boxes([&](const MsgRequest &r) {
            shown.push_back(r);
            return answer;
        });
        const QList<QAction *> entries = window->recentFileEntries();
        EXPECT_LT(index, entries.size());
        if (index < entries.size())
            entries[index]->trigger();
        return shown;
    }

    // Switches the mode from its menu, answering its question Yes.
    void switchMode(QAction *mode)
    {
        ScopedMsgResponder yes([](const MsgRequest &r) {
            EXPECT_EQ(r.buttons, MsgButtons::YesNo);
            return MsgAnswer::Yes;
        });
        mode->trigger();
        ASSERT_TRUE(mode->isChecked());
    }

    void remember(const QList<RecentFile> &files)
    {
        EditorSettings().setRecentFiles(files);
        freshWindow();
    }
};

TEST_F(RecentFiles, OpenedAndSavedFilesComeFirstOnceEachEightAtMostAcrossRuns)
{
    EXPECT_TRUE(entryTexts().isEmpty());
    EXPECT_FALSE(Control<QAction>(*window, "mnuClearRecent")->isEnabled()) << "nothing to clear";

    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.png"));
    loadTileSet(tiles);
    const QString first = writeRaw(MixedMap(600, 2), QStringLiteral("first.raw"));
    EXPECT_TRUE(openRaw(first).empty());
    const QString saved = dir.filePath(QStringLiteral("saved.tmap"));
    saveTo(saved);
    EXPECT_EQ(entryTexts(), expectedTexts({saved, first, tiles}));
    EXPECT_TRUE(Control<QAction>(*window, "mnuClearRecent")->isEnabled());

    // Opened again: it moves up instead of coming twice.
    EXPECT_TRUE(openRaw(first).empty());
    EXPECT_EQ(entryTexts(), expectedTexts({first, saved, tiles}));

    // A refused file is not remembered.
    const QString tooShort = writeRaw(ByteBuffer(10, 0), QStringLiteral("short.raw"));
    EXPECT_EQ(openRaw(tooShort).size(), 1u);
    EXPECT_EQ(entryTexts().size(), 3);

    QStringList newest;
    for (int i = 0; i < 7; ++i) {
        const QString path = writeRaw(MixedMap(600, 2, 64, i), QStringLiteral("m%1.raw").arg(i));
        EXPECT_TRUE(openRaw(path).empty());
        newest.prepend(path);
    }
    // Seven more: the two oldest, the tile set and the saved map, are gone.
    EXPECT_EQ(entryTexts(), expectedTexts(newest + QStringList{first}));

    freshWindow();
    EXPECT_EQ(entryTexts(), expectedTexts(newest + QStringList{first})) << "kept across runs";
}

// An open remembers its file and its folder: both reach the settings file in one write, made once
// the command is over and the event loop runs again, not while the open runs. (Opened from its
// dialog, a raw map's folder is written earlier, by the pass of events that repaints the window
// before the size list is built.)
TEST_F(RecentFiles, WhatAnOpenRemembersIsWrittenOnceItIsOver)
{
    const QString settingsFile = QSettings(QStringLiteral("ORVEL"), QStringLiteral("ORVEL")).fileName();
    const auto onDisk = [&] {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    loadTileSet(writeImage(TileSheet(8, 8), QStringLiteral("tiles.png")));
    QCoreApplication::sendPostedEvents();
    const QByteArray before = onDisk();
    ASSERT_TRUE(before.contains("tiles.png")) << before.toStdString();

    const QString maps = dir.filePath(QStringLiteral("maps"));
    ASSERT_TRUE(QDir().mkpath(maps));
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("maps/level.raw"));
    {
        ScopedMsgResponder none([](const MsgRequest &r) {
            ADD_FAILURE() << r.text.toStdString();
            return MsgAnswer::Ok;
        });
        ASSERT_TRUE(window->openFileOfKind(FileKind::RawMap, map)); // as Open Recent or a drop does
    }
    EXPECT_EQ(onDisk(), before);
    QCoreApplication::sendPostedEvents();
    const QByteArray after = onDisk();
    EXPECT_TRUE(after.contains("maps/level.raw")) << after.toStdString();
    EXPECT_TRUE(after.contains(QFileInfo(maps).absoluteFilePath().toUtf8())) << "its folder as well";
}

TEST_F(RecentFiles, AnEntryRunsItsCommandWithItsPathAndItsQuestions)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    const ByteBuffer bytes = MixedMap(600, 2);
    const QString map = writeRaw(bytes, QStringLiteral("level.raw"));
    remember({{FileKind::RawMap, map}, {FileKind::TileSet, tiles}});

    // No dialog is shown: the test runner fails on any that a test does not script.
    EXPECT_TRUE(choose(1).empty());
    EXPECT_EQ(window->state.tileSetPath, tiles);
    EXPECT_EQ(Control<PictureBox>(*window, "picTileSet")->size(), QSize(64, 64));
    EXPECT_EQ(entryTexts(), expectedTexts({tiles, map}));

    EXPECT_TRUE(choose(1).empty());
    EXPECT_EQ(window->state.mapData, bytes);
    EXPECT_EQ(window->state.mapFilePath, map);
    EXPECT_EQ(mapSize(), QSize(8, 75));
    EXPECT_TRUE(viewShowsBuffer());

    // The tile set again, with a map to lose: the save offer comes, and Cancel keeps it all.
    std::vector<MsgRequest> shown = choose(1, MsgAnswer::Cancel);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, Messages::SaveBeforeNewTileSet().text);
    EXPECT_EQ(window->state.mapData, bytes);

    shown = choose(1, MsgAnswer::No);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(window->state.mapData, ByteBuffer(bytes.size(), 0)) << "the new tile set cleared the map";
}

TEST_F(RecentFiles, ASphereEntryImportsItsMap)
{
    const QString real = QStringLiteral(ORVEL_FIXTURES_DIR "/sphere/test.rmp");
    if (!QFile::exists(real))
        GTEST_SKIP() << "no fixture at " << real.toStdString();
    remember({{FileKind::SphereMap, real}});
    loadTileSet(writeImage(TileSheet(32, 32), QStringLiteral("tiles.bmp")));
    EXPECT_TRUE(choose(1).empty());
    EXPECT_EQ(mapSize(), QSize(40, 30));
    EXPECT_EQ(window->state.mapFilePath, real);
    EXPECT_TRUE(SameFile(window->recentFileEntries().first()->data().toString(), real)) << "moved up";
}

TEST_F(RecentFiles, AFileGoneSaysSoAndLeavesTheList)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    const QString gone = dir.filePath(QStringLiteral("gone.raw"));
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("level.raw"));
    remember({{FileKind::TileSet, gone}, {FileKind::TileSet, tiles}, {FileKind::RawMap, map}});

    const std::vector<MsgRequest> shown = choose(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Could not open \"%1\":").arg(gone))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("It was taken off the list of recent files.")));
    EXPECT_EQ(shown[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(window->state.tileSetPath.isEmpty()) << "nothing was opened";
    EXPECT_EQ(entryTexts(), expectedTexts({tiles, map}));

    freshWindow();
    EXPECT_EQ(entryTexts(), expectedTexts({tiles, map}));
}

TEST_F(RecentFiles, ClearListEmptiesItForGood)
{
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("tiles.bmp"));
    loadTileSet(tiles);
    ASSERT_EQ(entryTexts().size(), 1);

    Control<QAction>(*window, "mnuClearRecent")->trigger();
    EXPECT_TRUE(entryTexts().isEmpty());
    EXPECT_FALSE(Control<QAction>(*window, "mnuClearRecent")->isEnabled());
    EXPECT_EQ(Control<QMenu>(*window, "mnuOpenRecent")->actions().size(), 2) << "the separator and Clear List";
    freshWindow();
    EXPECT_TRUE(entryTexts().isEmpty());
}

TEST_F(RecentFiles, TileSetsAreAlwaysChosenMapsAsTheirCommandsAllow)
{
    const QString big = writeImage(TileSheet(32, 16), QStringLiteral("big.bmp")); // 512 tiles
    const QString small = writeImage(TileSheet(8, 8), QStringLiteral("small.bmp"));
    const QString raw = writeRaw(MixedMap(600, 2), QStringLiteral("level.raw"));
    const QString rmp = dir.filePath(QStringLiteral("level.rmp"));
    remember({{FileKind::SphereMap, rmp}, {FileKind::RawMap, raw}, {FileKind::TileSet, small},
              {FileKind::TileSet, big}});
    // Which of the four can be chosen; loading a tile set moves it up the list, so by name.
    auto usable = [&] {
        QStringList names;
        for (QAction *entry : window->recentFileEntries())
            if (entry->isEnabled())
                names << QFileInfo(entry->data().toString()).fileName();
        names.sort();
        return names.join(QLatin1Char(' '));
    };

    // Before any tile set: only tile sets, like Open TileSet.
    EXPECT_TRUE(Control<QMenu>(*window, "mnuOpenRecent")->menuAction()->isEnabled());
    EXPECT_EQ(usable(), QStringLiteral("big.bmp small.bmp"));

    loadTileSet(small);
    EXPECT_EQ(usable(), QStringLiteral("big.bmp level.raw level.rmp small.bmp"));

    // 8BPP: no Sphere import, and back in 4BPP it returns.
    switchMode(Control<QAction>(*window, "mnu8BPP"));
    EXPECT_EQ(usable(), QStringLiteral("big.bmp level.raw small.bmp"));
    switchMode(Control<QAction>(*window, "mnu4BPP"));
    EXPECT_EQ(usable(), QStringLiteral("big.bmp level.raw level.rmp small.bmp"));

    // A tile set too big for the mode is refused and takes the map commands with it, but not the
    // tile sets.
    switchMode(Control<QAction>(*window, "mnu8BPP"));
    {
        ScopedMsgResponder refusal([](const MsgRequest &) { return MsgAnswer::Ok; });
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{big, 1}; });
        Control<QAction>(*window, "mnuOpenTileSet")->trigger();
    }
    ASSERT_TRUE(window->state.tileSetPath.isEmpty());
    EXPECT_EQ(usable(), QStringLiteral("big.bmp small.bmp"));
    EXPECT_TRUE(Control<QMenu>(*window, "mnuOpenRecent")->menuAction()->isEnabled());
}

} // namespace
