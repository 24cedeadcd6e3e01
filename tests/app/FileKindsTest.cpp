// The table of file kinds: every kind told by its endings in any case, the longest ending first,
// and the rows the dialogs and the settings read.
#include "app/FileKinds.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(FileKinds, TellKindsByTheirEndingsInAnyCase)
{
    struct Case {
        const char *path;
        std::optional<FileKind> kind;
        FileKind asMap;
        bool givenAsTileSet; // among the files given at start
    };
    const Case cases[] = {
        {"/a/t.png", FileKind::TileSet, FileKind::RawMap, true},
        {"/a/T.PNG", FileKind::TileSet, FileKind::RawMap, true},
        {"/a/t.bmp", FileKind::TileSet, FileKind::RawMap, true},
        {"/a/t.Dib", FileKind::TileSet, FileKind::RawMap, true},
        {"/a/t.gif", FileKind::TileSet, FileKind::RawMap, true},
        {"/a/m.raw", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/m.TMAP", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/m.rmp", FileKind::SphereMap, FileKind::SphereMap, false},
        {"/a/m.RMP", FileKind::SphereMap, FileKind::SphereMap, false},
        {"/a/m.bin", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/m.bin.lz", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/m.LZ", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/t.png.lz", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/m.lz.bak", std::nullopt, FileKind::RawMap, false},
        {"/a/notes.txt", std::nullopt, FileKind::RawMap, false},
        {"/a/png", std::nullopt, FileKind::RawMap, false},
        {"/a.png/map", std::nullopt, FileKind::RawMap, false},
        {"/a.rmp/map", std::nullopt, FileKind::RawMap, false},
        {"/a/m.rmp.bak", std::nullopt, FileKind::RawMap, false},
        {"/a/t.png.raw", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/t.4bpp", FileKind::TileData, FileKind::RawMap, true},
        {"/a/t.8BPP", FileKind::TileData, FileKind::RawMap, true},
        {"/a/t.4bpp.lz", FileKind::TileData, FileKind::RawMap, true},
        {"/a/t.8bpp.LZ", FileKind::TileData, FileKind::RawMap, true},
        {"/a/t.4bpp.raw", FileKind::RawMap, FileKind::RawMap, false},
        {"/a/t.bpp", std::nullopt, FileKind::RawMap, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FileKindByEnding(QString::fromLatin1(c.path)), c.kind) << c.path;
        EXPECT_EQ(MapKindByEnding(QString::fromLatin1(c.path)), c.asMap) << c.path;
        EXPECT_EQ(OpensAsTileSet(QString::fromLatin1(c.path)), c.givenAsTileSet) << c.path;
    }
}

FileKindRow Row(FileKind kind, const QStringList &endings)
{
    FileKindRow row;
    row.kind = kind;
    row.endings = endings;
    return row;
}

// Rows of a made-up table where one ending ends another: the longer one wins, whichever row
// comes first.
TEST(FileKinds, TheLongestMatchingEndingWins)
{
    const FileKindRow packedFirst[] = {
        Row(FileKind::RawMap, {QStringLiteral(".bin.lz")}),
        Row(FileKind::TileSet, {QStringLiteral(".png"), QStringLiteral(".lz")}),
    };
    const FileKindRow shortFirst[] = {packedFirst[1], packedFirst[0]};
    struct Case {
        const char *path;
        std::optional<FileKind> kind;
    };
    const Case cases[] = {
        {"/a/m.bin.lz", FileKind::RawMap},
        {"/a/m.BIN.Lz", FileKind::RawMap},
        {"/a/t.lz", FileKind::TileSet},
        {"/a/tbin.lz", FileKind::TileSet}, // ".bin.lz" needs its dot
        {"/a/t.PNG", FileKind::TileSet},
        {"/a/m.bin", std::nullopt},
        {"/a/m.lz.bin", std::nullopt},
        {"", std::nullopt},
    };
    for (const std::span<const FileKindRow> rows : {std::span<const FileKindRow>(packedFirst),
                                                    std::span<const FileKindRow>(shortFirst)})
        for (const Case &c : cases) {
            const FileKindRow *row = FileKindRowByEnding(rows, QString::fromLatin1(c.path));
            EXPECT_EQ(row ? std::optional<FileKind>(row->kind) : std::nullopt, c.kind)
                << c.path << " with " << rows.front().endings.first().toStdString() << " first";
        }
}

// Every kind has one row, found again by each of its endings, and one settings name of its own.
TEST(FileKinds, EveryKindHasOneRowOfItsOwn)
{
    QStringList names;
    for (FileKind kind : {FileKind::TileSet, FileKind::RawMap, FileKind::SphereMap, FileKind::TileData}) {
        const FileKindRow &row = FileKindRowOf(kind);
        // Tile data is chosen in Open TileSet's dialog.
        const FileKindRow &dialog = kind == FileKind::TileData ? FileKindRowOf(FileKind::TileSet) : row;
        EXPECT_EQ(row.kind, kind);
        EXPECT_FALSE(dialog.openTitle.isEmpty());
        EXPECT_FALSE(row.endings.isEmpty());
        for (const QString &ending : row.endings) {
            EXPECT_EQ(FileKindByEnding(QStringLiteral("/a/file") + ending.toUpper()), kind) << ending.toStdString();
            EXPECT_TRUE(dialog.openFilter.contains(QStringLiteral("*") + ending)) << ending.toStdString();
        }
        EXPECT_FALSE(names.contains(row.settingsName)) << row.settingsName.toStdString();
        names << row.settingsName;
    }
    // Palette files are opened by their own command alone: no ending finds their row.
    const FileKindRow &palette = FileKindRowOf(FileKind::Palette);
    EXPECT_EQ(palette.kind, FileKind::Palette);
    EXPECT_TRUE(palette.endings.isEmpty());
    EXPECT_EQ(palette.openTitle, QStringLiteral("Open a Palette..."));
    EXPECT_EQ(palette.openFilter, QStringLiteral("Palette Files (*.pal, *.gbapal, *.bin, *.png, *.bmp, *.gif)|"
                                                 "*.pal;*.gbapal;*.bin;*.png;*.bmp;*.gif|All Files (*.*)|*.*"));
    for (const char *ending : {".pal", ".gbapal", ".bin", ".png", ".bmp", ".gif"})
        EXPECT_NE(FileKindByEnding(QStringLiteral("/a/file") + QLatin1String(ending)), FileKind::Palette) << ending;
    names << palette.settingsName;
    // A picture to import is chosen among the tile set's picture kinds, and by its own command alone.
    const FileKindRow &picture = FileKindRowOf(FileKind::Picture);
    EXPECT_EQ(picture.kind, FileKind::Picture);
    EXPECT_TRUE(picture.endings.isEmpty());
    EXPECT_EQ(picture.openTitle, QStringLiteral("Import a Picture..."));
    for (const QString &ending : FileKindRowOf(FileKind::TileSet).endings)
        EXPECT_TRUE(picture.openFilter.contains(QStringLiteral("*") + ending)) << ending.toStdString();
    for (const QString &ending : FileKindRowOf(FileKind::TileData).endings)
        EXPECT_FALSE(picture.openFilter.contains(ending)) << ending.toStdString();
    names << picture.settingsName;
    EXPECT_EQ(FileKindRows().size(), std::size_t(6));
    EXPECT_EQ(names, (QStringList{QStringLiteral("tileset"), QStringLiteral("raw"), QStringLiteral("sphere"),
                                  QStringLiteral("tiledata"), QStringLiteral("palette"), QStringLiteral("picture")}));
    // Raw maps alone are saved, with one ending (or none) for each filter of the save dialog.
    const FileKindRow &raw = FileKindRowOf(FileKind::RawMap);
    EXPECT_EQ(raw.saveTitle, QStringLiteral("Save TileMap File As..."));
    EXPECT_EQ(raw.saveFilterEndings.size() * 2, raw.saveFilter.split(QLatin1Char('|')).size());
    EXPECT_TRUE(FileKindRowOf(FileKind::TileSet).saveTitle.isEmpty());
    EXPECT_TRUE(FileKindRowOf(FileKind::SphereMap).saveTitle.isEmpty());
    EXPECT_TRUE(FileKindRowOf(FileKind::TileData).saveTitle.isEmpty());
}

} // namespace
