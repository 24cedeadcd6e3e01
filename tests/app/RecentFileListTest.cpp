// The recent file list's rules: newest first, one entry per file and kind, eight at most; its
// menu texts; and what the settings file keeps of it all.
#include "app/EditorSettings.h"
#include "app/FileKinds.h"
#include "app/RecentFileList.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These helpers pass the path on exactly as written, so a case can hand in "/t/x/../a.png" and
// leave the cleaning to the list functions.
RecentFile Tiles(const char *path) { return {FileKind::TileSet, QString::fromLatin1(path)}; }
RecentFile Raw(const char *path) { return {FileKind::RawMap, QString::fromLatin1(path)}; }
RecentFile Rmp(const char *path) { return {FileKind::SphereMap, QString::fromLatin1(path)}; }

// Flattens a list to "kind number:path" strings, so one comparison covers kind, path and order,
// and a failure prints readable text. The path is put in last, so a percent sign inside it cannot
// be taken for a place marker.
QStringList Described(const QList<RecentFile> &list)
{
    QStringList out;
    for (const RecentFile &f : list)
        out << QStringLiteral("%1:%2").arg(int(f.kind)).arg(f.path);
    return out;
}

TEST(RecentFileList, AddsNewestFirstOncePerFileAndKindUpToEight)
{
    struct Case {
        const char *name;
        QList<RecentFile> before;
        RecentFile added;
        QList<RecentFile> after;
    };
    // Index 0 is the newest entry: /m/0.raw comes first and /m/7.raw, the oldest, last.
    QList<RecentFile> eight;
    for (int i = 0; i < 8; ++i)
        eight << RecentFile{FileKind::RawMap, QStringLiteral("/m/%1.raw").arg(i)};
    // Seven entries are kept, 0 to 6; with the new one in front the list is back at eight and
    // /m/7.raw has gone.
    QList<RecentFile> eightWithNew = eight.mid(0, 7);
    eightWithNew.prepend(Tiles("/t/new.png"));
    QList<RecentFile> eightWithFifthFirst = eight;
    // The order becomes 5, 0, 1, 2, 3, 4, 6, 7. Trimming to eight before the old copy of entry 5
    // is taken out would wrongly lose /m/7.raw.
    eightWithFifthFirst.move(5, 0);

    const Case cases[] = {
        {"into an empty list", {}, Tiles("/t/a.png"), {Tiles("/t/a.png")}},
        {"newest first", {Tiles("/t/a.png")}, Raw("/m/b.raw"), {Raw("/m/b.raw"), Tiles("/t/a.png")}},
        {"again: moves up, not repeated", {Raw("/m/b.raw"), Tiles("/t/a.png")}, Tiles("/t/a.png"),
         {Tiles("/t/a.png"), Raw("/m/b.raw")}},
        {"the same path written another way", {Raw("/m/b.raw"), Tiles("/t/a.png")}, Tiles("/t/x/../a.png"),
         {Tiles("/t/a.png"), Raw("/m/b.raw")}},
        {"one file as two kinds is two entries", {Raw("/m/level.rmp")}, Rmp("/m/level.rmp"),
         {Rmp("/m/level.rmp"), Raw("/m/level.rmp")}},
        {"the ninth drops the oldest", eight, Tiles("/t/new.png"), eightWithNew},
        {"a full list taking one it holds keeps all eight", eight, eight[5], eightWithFifthFirst},
        {"no path: nothing", {Tiles("/t/a.png")}, Tiles(""), {Tiles("/t/a.png")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Described(WithRecentFile(c.before, c.added)), Described(c.after)) << c.name;

    // Kept out of the table because the full path depends on the directory the test runs in; only
    // its being absolute can be checked.
    EXPECT_TRUE(QDir::isAbsolutePath(WithRecentFile({}, Tiles("rel/a.png")).first().path));
}

TEST(RecentFileList, RemovesOnlyThatFileOfThatKind)
{
    // One path stands here under two kinds, so a removal that compared paths alone would take both
    // entries.
    const QList<RecentFile> list{Raw("/m/a.raw"), Tiles("/m/a.raw"), Raw("/m/b.raw")};
    EXPECT_EQ(Described(WithoutRecentFile(list, Raw("/m/./a.raw"))),
              Described({Tiles("/m/a.raw"), Raw("/m/b.raw")}));
    // The path is in the list but not as this kind, so nothing matches and the list comes back
    // unchanged.
    EXPECT_EQ(Described(WithoutRecentFile(list, Rmp("/m/a.raw"))), Described(list));
}

TEST(RecentFileList, MenuTextsNameTheFileThenItsFolder)
{
    const QString folder = QDir::toNativeSeparators(QStringLiteral("/home/me/art"));
    EXPECT_EQ(RecentFileMenuText(0, QStringLiteral("/home/me/art/tiles.png")),
              QStringLiteral("&1 tiles.png  [%1]").arg(folder));
    // Index 7 gives the shortcut digit 8. Qt menus read a single ampersand as the shortcut mark,
    // so those in the file name and in the folder are doubled to show as themselves.
    EXPECT_EQ(RecentFileMenuText(7, QStringLiteral("/home/me/art/R&D/a&b.raw")),
              QStringLiteral("&8 a&&b.raw  [%1]").arg(QDir::toNativeSeparators(QStringLiteral("/home/me/art/R&&D"))));
}

// Each test gets its own temporary directory, removed with the fixture, so no settings pass from
// one test to the next. The file does not exist until a test writes it or settings are stored.
class SettingsFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("orvel.ini")); }
    // Replaces the whole file, since opening with WriteOnly truncates it; the text is flushed when
    // the QFile goes out of scope. A failed ASSERT leaves only this function, not the calling
    // test.
    void write(const QByteArray &text)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsFile, KeepsWhatWasSetAcrossObjects)
{
    const QList<RecentFile> files{Tiles("/t/a.png"), Raw("/m/b.raw"), Rmp("/m/c.rmp")};
    {
        // The inner block destroys this object before the next one opens the file. No event loop
        // runs in between, so the values must have reached the file by then.
        EditorSettings settings(path());
        EXPECT_TRUE(settings.recentFiles().isEmpty());
        EXPECT_EQ(settings.folderFor(FileKind::RawMap), QString());
        EXPECT_FALSE(settings.windowPosition().has_value());
        EXPECT_FALSE(settings.screenblockOrder());
        settings.setRecentFiles(files);
        settings.setFolderFor(FileKind::RawMap, QStringLiteral("/m"));
        settings.setFolderFor(FileKind::TileSet, QStringLiteral("/t"));
        // A negative coordinate has to survive being stored as text.
        settings.setWindowPosition(QPoint(-40, 7));
        settings.setScreenblockOrder(true);
    }
    EditorSettings again(path());
    EXPECT_EQ(Described(again.recentFiles()), Described(files));
    EXPECT_EQ(again.folderFor(FileKind::RawMap), QStringLiteral("/m"));
    EXPECT_EQ(again.folderFor(FileKind::TileSet), QStringLiteral("/t"));
    EXPECT_EQ(again.folderFor(FileKind::SphereMap), QString());
    EXPECT_EQ(again.windowPosition(), QPoint(-40, 7));
    EXPECT_TRUE(again.screenblockOrder());
    again.setScreenblockOrder(false);
    // A second object on the same path must see the change while the first is still alive and no
    // events have been processed.
    EXPECT_FALSE(EditorSettings(path()).screenblockOrder());

    again.setRecentFiles({Raw("/m/d.raw")});
    EXPECT_EQ(Described(EditorSettings(path()).recentFiles()), Described({Raw("/m/d.raw")}))
        << "a shorter list leaves nothing of the longer one behind";
    // The default is false, so without this the check after clear() would pass even if clear()
    // left the key alone.
    again.setScreenblockOrder(true);
    again.clear();
    EXPECT_TRUE(EditorSettings(path()).recentFiles().isEmpty());
    EXPECT_FALSE(EditorSettings(path()).windowPosition().has_value());
    EXPECT_FALSE(EditorSettings(path()).screenblockOrder());
}

// The keys are those earlier versions wrote: a settings file of theirs reads as it did.
TEST_F(SettingsFile, ReadsTheKeysEarlierVersionsWrote)
{
    // Arrays are in the QSettings layout: a size, then entries numbered from 1, the newest first.
    // The doubled backslash is one backslash in the file.
    write("[folders]\ntileset=/t\nraw=/m\nsphere=/s\n"
          "[rawMaps]\nscreenblockOrder=true\n"
          "[recentFiles]\nsize=3\n1\\kind=sphere\n1\\path=/s/a.rmp\n2\\kind=raw\n2\\path=/m/b.raw\n"
          "3\\kind=tileset\n3\\path=/t/c.png\n");
    const EditorSettings settings(path());
    EXPECT_EQ(settings.folderFor(FileKind::TileSet), QStringLiteral("/t"));
    EXPECT_EQ(settings.folderFor(FileKind::RawMap), QStringLiteral("/m"));
    EXPECT_EQ(settings.folderFor(FileKind::SphereMap), QStringLiteral("/s"));
    EXPECT_TRUE(settings.screenblockOrder());
    EXPECT_EQ(Described(settings.recentFiles()), Described({Rmp("/s/a.rmp"), Raw("/m/b.raw"), Tiles("/t/c.png")}));
}

// One object serves the window for its life, while another editor may run beside it: what that
// one writes to the file is read, and what this one changes is in the file once the command is
// over and the event loop runs again, all changes in one write.
TEST_F(SettingsFile, AKeptObjectSharesTheFileWithAnotherEditor)
{
    EditorSettings kept(path());
    // Reading before the other write matters: the object has already seen an empty file, so the
    // later reads prove that it notices the change.
    EXPECT_TRUE(kept.recentFiles().isEmpty());
    EXPECT_FALSE(kept.screenblockOrder());

    // The other editor's write, straight to the file as another process makes it.
    write("[rawMaps]\nscreenblockOrder=true\n"
          "[recentFiles]\nsize=1\n1\\kind=raw\n1\\path=/other/map.raw\n");
    EXPECT_EQ(Described(kept.recentFiles()), Described({Raw("/other/map.raw")}));
    EXPECT_TRUE(kept.screenblockOrder());

    // Reads the raw bytes past the settings object, which would answer with changes it has not
    // written yet.
    const auto onDisk = [this] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    };
    const QByteArray before = onDisk();
    kept.setFolderFor(FileKind::SphereMap, QStringLiteral("/kept/sphere"));
    // The file says true at this point, so finding false in it later can only come from this
    // object's own write.
    kept.setScreenblockOrder(false);
    // Reads during the command see its changes without writing them.
    EXPECT_EQ(kept.folderFor(FileKind::SphereMap), QStringLiteral("/kept/sphere"));
    EXPECT_FALSE(kept.screenblockOrder());
    EXPECT_EQ(onDisk(), before) << "nothing is written while the command runs";

    // Stands in for the event loop, which a test does not run: the delayed write is delivered
    // here, at once.
    QCoreApplication::sendPostedEvents();
    const QByteArray after = onDisk();
    EXPECT_TRUE(after.contains("/kept/sphere")) << after.toStdString();
    EXPECT_TRUE(after.contains("screenblockOrder=false")) << after.toStdString();
    EXPECT_TRUE(after.contains("/other/map.raw")) << "the other editor's files stay";

    // Written, the file is read again for the other editor's changes.
    write("[recentFiles]\nsize=1\n1\\kind=tileset\n1\\path=/other/tiles.png\n");
    EXPECT_EQ(Described(kept.recentFiles()), Described({Tiles("/other/tiles.png")}));
}

TEST_F(SettingsFile, HandEditedFilesGiveOnlyWhatMakesSense)
{
    // Entry 2 has an unknown kind and entry 3 has no path. That leaves nine good ones, 1 and 4 to
    // 11, one more than the limit.
    QByteArray text = "[window]\nposition=somewhere\n"
                      "[recentFiles]\nsize=11\n"
                      "1\\kind=tileset\n1\\path=/t/a.png\n"
                      "2\\kind=picture\n2\\path=/t/b.png\n"
                      "3\\kind=raw\n";
    for (int i = 4; i <= 11; ++i)
        text += QStringLiteral("%1\\kind=raw\n%1\\path=/m/%1.raw\n").arg(i).toLatin1();
    write(text);
    const QList<RecentFile> read = EditorSettings(path()).recentFiles();
    // Bad entries must not use up the limit: cutting to eight first would leave only 1 and 4 to 8,
    // six in all. Skipping them first gives 1 and 4 to 10, so the last path is /m/10.raw.
    ASSERT_EQ(read.size(), kMostRecentFiles);
    EXPECT_EQ(Described(read.mid(0, 2)), Described({Tiles("/t/a.png"), Raw("/m/4.raw")}));
    EXPECT_EQ(read.last().path, QStringLiteral("/m/10.raw"));
    EXPECT_FALSE(EditorSettings(path()).windowPosition().has_value());
}

// Each tile data file keeps its own width, the newest first and at most the limit of them; the
// last width chosen serves a file that has none, and a hand-edited width outside 1 to 64 is none.
TEST_F(SettingsFile, KeepsTheWidthOfEachTileDataFile)
{
    {
        EditorSettings settings(path());
        EXPECT_FALSE(settings.tileDataWidth("/t/a.4bpp").has_value());
        EXPECT_FALSE(settings.lastTileDataWidth().has_value());
        settings.setTileDataWidth("/t/a.4bpp", 24);
        settings.setTileDataWidth("/t/b.8bpp.lz", 5);
    }
    EditorSettings again(path());
    EXPECT_EQ(again.tileDataWidth("/t/a.4bpp"), 24);
    EXPECT_EQ(again.tileDataWidth("/t/../t/b.8bpp.lz"), 5) << "a file is known by its absolute path";
    // The last width is the one set most recently for any file, here the 5 of the second, not the
    // 24 of the first.
    EXPECT_EQ(again.lastTileDataWidth(), 5);
    // Setting a known file again replaces its width and leaves the other file's alone.
    again.setTileDataWidth("/t/a.4bpp", 7);
    EXPECT_EQ(again.tileDataWidth("/t/a.4bpp"), 7);
    EXPECT_EQ(again.tileDataWidth("/t/b.8bpp.lz"), 5);

    // Fills the list to its limit with new files, pushing out both earlier ones. The widths stay
    // in range: i = 63 gives 64 and i = 64 starts again at 1.
    for (int i = 0; i < EditorSettings::kMostTileDataWidths; ++i)
        again.setTileDataWidth(QStringLiteral("/many/%1.4bpp").arg(i), 1 + i % 64);
    EXPECT_FALSE(again.tileDataWidth("/t/a.4bpp").has_value()) << "the oldest file goes";
    // The first file of the loop is now the oldest and still there, so the list holds the full
    // limit and not one fewer.
    EXPECT_EQ(again.tileDataWidth("/many/0.4bpp"), 1);

    // 65 and 0 lie just outside the two ends of the range, and "wide" is no number at all.
    write("[tileData]\nlastWidth=65\n"
          "[tileDataWidths]\nsize=2\n1\\path=/t/a.4bpp\n1\\tilesPerRow=0\n2\\path=/t/b.4bpp\n2\\tilesPerRow=wide\n");
    const EditorSettings edited(path());
    EXPECT_FALSE(edited.lastTileDataWidth().has_value());
    EXPECT_FALSE(edited.tileDataWidth("/t/a.4bpp").has_value());
    EXPECT_FALSE(edited.tileDataWidth("/t/b.4bpp").has_value());
}

} // namespace
