// The import's files: their names checked before anything is made, and their bytes as the
// editor's own readers read them back.
#include "import/ImportFiles.h"
#include "import/ImportMessages.h"

#include "ImportPictures.h"
#include "mapdata/Lz77.h"
#include "mapdata/ScreenblockOrder.h"
#include "palette/PaletteFile.h"
#include "support/QtPrinters.h"
#include "tileset/PngDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Import paths and encoded files are tested without the editor's window. The names test applies
// one change at a time to the default paths and compares the fault and the path that
// CheckImportPaths reports. The other two tests start from WideImport, whose ImportResult is
// encoded and then decoded again with the PNG, palette, screenblock and LZ77 readers. What comes
// back is compared with that same result, so a change to a writer must keep its reader in step.
TEST(ImportFiles, NamesAreCheckedInOrder)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("title.png"));
    const ImportPaths good = DefaultImportPaths(picture);
    ASSERT_EQ(good.tileSet, dir.filePath(QStringLiteral("title_tiles.png")));
    ASSERT_EQ(good.map, dir.filePath(QStringLiteral("title.raw")));
    ASSERT_EQ(good.palettes, QStringList{dir.filePath(QStringLiteral("title.pal"))});
    // The link case needs a file on disk, because two different names must lead to one file. The
    // other paths are names alone, title.png among them.
    QFile real(dir.filePath(QStringLiteral("real.pal")));
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(real.fileName(), dir.filePath(QStringLiteral("link.pal"))));

    struct Case {
        const char *name;
        std::function<void(ImportPaths &)> change;
        PathFault fault;
        // The path expected back is spelled as the case gave it, so "./title.pal" is reported with
        // its dot. It stays empty where no single file is at fault.
        QString path;
    };
    const Case cases[] = {
        {"the defaults", [](ImportPaths &) {}, PathFault::None, {}},
        {"a tile set not PNG", [&](ImportPaths &p) { p.tileSet = dir.filePath("tiles.bmp"); }, PathFault::TileSetNotPng,
         dir.filePath("tiles.bmp")},
        {"no palette", [](ImportPaths &p) { p.palettes.clear(); }, PathFault::NoPalette, {}},
        {"a palette picture", [&](ImportPaths &p) { p.palettes.append(dir.filePath("pal.png")); }, PathFault::PaletteEnding,
         dir.filePath("pal.png")},
        {"the map over the picture", [&](ImportPaths &p) { p.map = picture; }, PathFault::IsThePicture, picture},
        {"the same file twice", [&](ImportPaths &p) { p.palettes.append(dir.filePath("./title.pal")); },
         PathFault::NamedTwice, dir.filePath("./title.pal")},
        {"a link to another output", [&](ImportPaths &p) { p.palettes = {real.fileName(), dir.filePath("link.pal")}; },
         PathFault::NamedTwice, dir.filePath("link.pal")},
        {"palettes of both kinds", [&](ImportPaths &p) { p.palettes = {dir.filePath("a.pal"), dir.filePath("a.GBAPAL"), dir.filePath("a.bin")}; },
         PathFault::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so one case's fault cannot hide the next one's.
        ImportPaths paths = good;
        c.change(paths);
        const PathCheck check = CheckImportPaths(paths);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.path, c.path);
        EXPECT_EQ(PathRefusalReason(check).isEmpty(), c.fault == PathFault::None);
    }
}

// A 64 x 32-tile picture of 40 tiles in two banks.
ImportResult WideImport(ColourMode mode)
{
    const ImportPicture picture = Picture(512, 256, [](int x, int y) {
        // The picture is 64 cells wide, so column 8 of row 1 is cell 72 and gets tile 32.
        const int tile = ((y / 8) * 64 + x / 8) % 40;
        // Odd tiles draw on colours 0 to 9 and even ones on 20 to 29. Those 20 colours are more
        // than the 15 a bank holds besides colour 0, yet each set fits a bank of its own.
        const int first = tile % 2 ? 0 : 20;
        // Pixel (10, 0) lies in tile 1 at column 2 and shows Colour(2); pixel (9, 0) shows the
        // backdrop, as 9 divides by 3.
        return (x + y) % 3 == 0 ? Backdrop() : Colour(first + (x % 8 * tile + y % 8) % 10);
    });
    ImportOptions options;
    options.mode = mode;
    options.colourZero = Backdrop();
    return ImportPictureTiles(picture, options);
}

TEST(ImportFiles, TheTileSetAndPalettesReadBackAsTheyWereMade)
{
    const ImportResult result = WideImport(ColourMode::Bpp4);
    ASSERT_TRUE(result.ok());
    // The sizes expected below rest on two banks: 2 x 16 = 32 colours.
    ASSERT_EQ(result.bankCount, 2);
    ImportPaths paths{QStringLiteral("t.png"), QStringLiteral("t_tiles.png"), QStringLiteral("t.raw"),
                      {QStringLiteral("t.pal"), QStringLiteral("t.gbapal"), QStringLiteral("t.bin")}};
    const QList<OutputFile> files = EncodeImportFiles(result, paths, false);
    // One tile set, one map and a file for each of the three palette paths; the palettes start at
    // index 2, in the order they were named.
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files[0].path, paths.tileSet);

    const DecodedPicture tiles = DecodePngPicture(files[0].bytes, 1 << 20);
    ASSERT_FALSE(tiles.numbers.isEmpty());
    EXPECT_EQ(tiles.numbers.table, result.table);
    ASSERT_EQ(tiles.numbers.numbers.size(), result.tileSet.size());
    // Rows are compared one at a time over the width alone, since a QImage row may end in padding
    // bytes. The size check above keeps both reads within their rows.
    for (int y = 0; y < result.tileSet.height(); ++y)
        ASSERT_EQ(0, std::memcmp(tiles.numbers.numbers.constScanLine(y), result.tileSet.constScanLine(y),
                                 std::size_t(result.tileSet.width())));

    EXPECT_TRUE(files[2].bytes.startsWith("JASC-PAL\r\n0100\r\n32\r\n"));
    EXPECT_TRUE(files[2].bytes.endsWith("\r\n"));
    // 32 colours at two bytes each.
    EXPECT_EQ(files[3].bytes.size(), 64);
    EXPECT_EQ(files[4].bytes, files[3].bytes);
    for (const auto &[file, kind] : {std::pair{files[2], PaletteKind::Jasc}, std::pair{files[3], PaletteKind::Console}}) {
        const PaletteRead read = ReadPalette(file.bytes, kind);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.colours, result.table);
    }
}

TEST(ImportFiles, TheMapIsTheModesRawMapInScreenblocksWhenAsked)
{
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8Text, ColourMode::Bpp8}) {
        SCOPED_TRACE(int(mode));
        const ImportResult result = WideImport(mode);
        ASSERT_TRUE(result.ok());
        // 64 x 32 cells make 2048 entries: 4096 bytes in the 16-bit modes, 2048 in Bpp8.
        ASSERT_EQ(result.map.size(), std::size_t(2048 * BytesPerEntry(mode)));
        const auto bytes = [](const QByteArray &b) { return ByteBuffer(b.begin(), b.end()); };
        EXPECT_EQ(bytes(ImportMapBytes(result, QStringLiteral("m.raw"), false)), result.map);
        const ByteBuffer blocks = bytes(ImportMapBytes(result, QStringLiteral("m.raw"), true));
        if (mode == ColourMode::Bpp8) {
            EXPECT_EQ(blocks, result.map); // one-byte entries have no screenblocks
        } else {
            // Reading back alone would also pass if neither direction moved anything. At 64 cells
            // wide the orders do differ: entry 32 is column 32 of row 0 in row-major order, but
            // column 0 of row 1 in screenblocks.
            EXPECT_NE(blocks, result.map);
            EXPECT_EQ(ScreenblocksToRowMajor(blocks, result.mapSize), result.map);
        }
        // Only the name's ending differs from the call above, so the ending alone asks for
        // packing, and the packed bytes keep the screenblock order.
        const Lz77Decoded packed = DecompressLz77(bytes(ImportMapBytes(result, QStringLiteral("m.raw.lz"), true)), 8192);
        ASSERT_TRUE(packed.ok());
        EXPECT_EQ(packed.bytes, blocks);
    }
}

} // namespace
