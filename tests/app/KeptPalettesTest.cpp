// The palettes the settings keep with their tile sets: the last eight tile sets, newest first, read
// back with the care a hand-edited file needs; and palette files never listed as recent files.
#include "app/EditorSettings.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

KeptPalettes Kept(std::initializer_list<KeptPaletteFile> files, bool realColours)
{
    return {QList<KeptPaletteFile>(files), realColours};
}

class KeptPalettesFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("orvel.ini")); }
    void write(const QByteArray &text)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir dir;
};

TEST_F(KeptPalettesFile, KeepsTheFilesTheirBanksAndTheMarkForEachTileSet)
{
    const KeptPalettes title = Kept({{QStringLiteral("/p/bg.pal"), 13}, {QStringLiteral("/p/mon.gbapal"), 14}}, true);
    const KeptPalettes level = Kept({{QStringLiteral("/p/level.png"), 0}}, false);
    {
        EditorSettings settings(path());
        EXPECT_EQ(settings.palettesOf(QStringLiteral("/t/title.png")), KeptPalettes());
        settings.setPalettesOf(QStringLiteral("/t/title.png"), title);
        settings.setPalettesOf(QStringLiteral("/t/level.png"), level);
    }
    EditorSettings again(path());
    EXPECT_EQ(again.palettesOf(QStringLiteral("/t/title.png")), title);
    EXPECT_EQ(again.palettesOf(QStringLiteral("/t/level.png")), level);
    EXPECT_EQ(again.palettesOf(QStringLiteral("/t/other.png")), KeptPalettes());

    // Nothing placed any more: the tile set is forgotten, the other one stays.
    again.setPalettesOf(QStringLiteral("/t/title.png"), KeptPalettes());
    EXPECT_EQ(EditorSettings(path()).palettesOf(QStringLiteral("/t/title.png")), KeptPalettes());
    EXPECT_EQ(EditorSettings(path()).palettesOf(QStringLiteral("/t/level.png")), level);
    again.clear();
    EXPECT_EQ(EditorSettings(path()).palettesOf(QStringLiteral("/t/level.png")), KeptPalettes());
}

TEST_F(KeptPalettesFile, TheTileSetsUsedLastAreKept)
{
    EditorSettings settings(path());
    const auto tileSet = [](int i) { return QStringLiteral("/t/%1.png").arg(i); };
    const auto palettes = [](int i) { return Kept({{QStringLiteral("/p/%1.pal").arg(i), i % 16}}, i % 2 == 0); };
    for (int i = 0; i < kMostPaletteTileSets; ++i)
        settings.setPalettesOf(tileSet(i), palettes(i));
    // Used again, the first becomes the newest; the ninth then lets go of the second.
    settings.setPalettesOf(tileSet(0), palettes(0));
    settings.setPalettesOf(tileSet(8), palettes(8));
    EditorSettings again(path());
    EXPECT_EQ(again.palettesOf(tileSet(1)), KeptPalettes());
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(again.palettesOf(tileSet(i)), palettes(i)) << i;
}

TEST_F(KeptPalettesFile, AHandEditedFileLosesOnlyWhatMakesNoSense)
{
    write("[tileSetPalettes]\nsize=3\n"
          "1\\tileSet=/t/a.png\n1\\realColours=true\n1\\files\\size=5\n"
          "1\\files\\1\\path=/p/ok.pal\n1\\files\\1\\bank=15\n"
          "1\\files\\2\\path=/p/high.pal\n1\\files\\2\\bank=16\n"
          "1\\files\\3\\path=/p/low.pal\n1\\files\\3\\bank=-1\n"
          "1\\files\\4\\path=/p/word.pal\n1\\files\\4\\bank=two\n"
          "1\\files\\5\\bank=3\n"
          "2\\tileSet=/t/none.png\n2\\files\\size=0\n"
          "3\\files\\size=1\n3\\files\\1\\path=/p/x.pal\n3\\files\\1\\bank=0\n"
          "[recentFiles]\nsize=2\n1\\kind=palette\n1\\path=/p/ok.pal\n2\\kind=tileset\n2\\path=/t/a.png\n");
    const EditorSettings settings(path());
    EXPECT_EQ(settings.palettesOf(QStringLiteral("/t/a.png")), Kept({{QStringLiteral("/p/ok.pal"), 15}}, true));
    EXPECT_EQ(settings.palettesOf(QStringLiteral("/t/none.png")), KeptPalettes());
    EXPECT_EQ(settings.palettesOf(QString()), KeptPalettes());
    // Palette files are opened by their own command alone, never from the recent list.
    ASSERT_EQ(settings.recentFiles().size(), 1);
    EXPECT_EQ(settings.recentFiles().first().kind, FileKind::TileSet);
}

} // namespace
