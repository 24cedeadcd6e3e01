// The built program run as a process with no display at all: its pictures against the window's
// own drawing code, its listings, and its statuses and messages for every kind of failure.
#include "Version.h"
#include "mapdata/ByteBuffer.h"
#include "mapdata/MapSize.h"
#include "mapdata/SphereMap.h"
#include "mapview/MapRenderer.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"
#include "tileset/TileSetFile.h"

#include "support/FifoRescue.h"
#include "support/ImageBytes.h"
#include "support/Lz77Reference.h"
#include "support/PlainFiles.h"
#include "support/OrvelProcess.h"
#include "support/QtPrinters.h"
#include "support/SaveFaults.h"
#include "support/TileDataBytes.h"
#include "support/TileImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using namespace testsupport;

namespace {

// Packs a map entry as the 16-bit text background format has it: tile number in bits 0 to 9,
// horizontal flip in bit 10, vertical flip in bit 11, palette in bits 12 to 15. Entry(33, true,
// false, 9) is 0x21 | 0x400 | 0x9000 = 0x9421. A tile past 1023 wraps through the mask, and the
// cast drops what a palette past 15 would put above bit 15.
std::uint16_t Entry(int tile, bool h, bool v, int palette)
{
    return std::uint16_t((tile & 0x3FF) | (h ? 0x400 : 0) | (v ? 0x800 : 0) | (palette << 12));
}

void Append(ByteBuffer &map, std::uint16_t entry)
{
    // Low byte first, so 0x9421 is stored as 21 94. An entry n therefore sits at bytes 2n and 2n +
    // 1, which the tests that patch or reorder entries count on.
    map.push_back(std::uint8_t(entry & 0xFF));
    map.push_back(std::uint8_t(entry >> 8));
}

QByteArray AsBytes(const ByteBuffer &buffer)
{
    // This constructor copies the bytes, so the result stays valid after the buffer is changed or
    // gone.
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty one. Comparing with
    // expected bytes that are not empty therefore also fails when the file is not there.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tile set as the window's Open TileSet loads it into the tile set view.
QImage LoadedAsTheWindowDoes(const QString &path)
{
    // The kind comes from the path alone, and the same kind must go to the size reading and to the
    // decoding, which takes that size as its third argument.
    const TileSetKind kind = TileSetKindFor(path);
    return DecodeTileSetImage(path, kind, ReadTileSetSize(path, kind));
}

// The map view as the window draws it after opening the map and choosing size, with the map
// view's background. No tile is out of range in these maps, so asking would be a fault.
QImage DrawnAsTheWindowDoes(const QImage &tileSet, ByteBuffer map, MapSize size, ColourMode mode)
{
    // A tile is 8 x 8 pixels, so a 16x8 map gives a picture of 128 x 64. The map came in by value,
    // so whatever the renderer does to it stays out of the caller's buffer, which the tests
    // compare with the file afterwards.
    QImage view(size.width * 8, size.height * 8, QImage::Format_RGB32);
    view.fill(kMapViewBackground);
    RenderMapImage(view, map, mode, TileSet::FromPicture(tileSet), kMapViewBackground, [] {
        // ADD_FAILURE records the failure without leaving the function, so the answer is still
        // returned and the picture finished.
        ADD_FAILURE() << "the window would have asked";
        return true;
    });
    return view;
}

::testing::AssertionResult SamePixels(const QImage &written, const QImage &expected)
{
    // QImage gives a null image both for a file that is not there and for one it cannot decode, so
    // a command that wrote nothing is reported as such and not as a wrong size.
    if (written.isNull())
        return ::testing::AssertionFailure() << "no picture was written";
    // The PNG may come back in another pixel format than the expected RGB32 picture. Converting
    // first makes the comparison one of colours alone, not of how they were stored.
    const QImage actual = written.convertToFormat(QImage::Format_RGB32);
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height()
                                             << " instead of " << expected.width() << "x"
                                             << expected.height();
    // Stops at the first difference, going row by row from the top. Dividing the reported x and y
    // by 8 gives the column and row of the map cell to look at.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                                     << std::hex << actual.pixel(x, y)
                                                     << " instead of " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// Googletest makes a new fixture object for each test, so every test starts with a temporary
// folder of its own that holds just the tile set. Tests can reuse names such as level.raw without
// meeting each other's files, and the folder goes with the object.
class CommandProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can take the
        // folder and tiles.png as given.
        ASSERT_TRUE(dir.isValid());
        // 32 tiles whose every pixel tells its tile and its place in the tile.
        ASSERT_TRUE(TileSheet(8, 4).save(tileSetPath(), "PNG"));
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString tileSetPath() const { return path("tiles.png"); }

    QString writeMap(const char *name, const ByteBuffer &bytes) const
    {
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and this function must
        // return a path. If the write fails the test is marked failed but goes on with that path.
        const QString p = path(name);
        EXPECT_TRUE(WriteFile(p, AsBytes(bytes)));
        return p;
    }

    // 128 entries (sizes 8x16 and 16x8): every tile of the set and the count itself, which has
    // no picture but is not out of range, with all four mirrorings and all sixteen palettes.
    ByteBuffer fourBppMap() const
    {
        ByteBuffer map;
        // Four entries in a row go through the four mirrorings, and because 5 and 16 share no
        // factor, sixteen in a row go through all the palettes. Entry 7 has tile 7, both flips and
        // palette 35 % 16 = 3, so it is 0x3C07; entry 32 has tile 32, the count itself. In all it
        // is 256 bytes.
        for (int i = 0; i < 128; ++i)
            Append(map, Entry(i % 33, i % 2 == 1, i % 4 >= 2, (i * 5) % 16));
        return map;
    }

    QTemporaryDir dir;
};

TEST_F(CommandProcess, ExportIs4BppMapAsTheWindowDrawsIt)
{
    const ByteBuffer map = fourBppMap();
    const QString mapPath = writeMap("level.raw", map);
    // Decoded here in the test process, by the window's functions, while the command decodes the
    // same file in its own process. A null image would leave nothing to compare with, so it ends
    // the test.
    const QImage tileSet = LoadedAsTheWindowDoes(tileSetPath());
    ASSERT_FALSE(tileSet.isNull());

    // Without --size the first size of the list, as the raw open shows it.
    const std::pair<QStringList, MapSize> cases[] = {
        {{}, MapSize{8, 16}},
        {{QStringLiteral("--size"), QStringLiteral("16x8")}, MapSize{16, 8}},
        {{QStringLiteral("--mode"), QStringLiteral("4bpp"), QStringLiteral("--size=8x16")}, MapSize{8, 16}},
    };
    for (const auto &[options, size] : cases) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QString output = path("map.png");
        // Removes the picture of the case before. The first and third cases expect the same 8x16
        // picture, so a run that wrote nothing would otherwise pass on the old file.
        QFile::remove(output);
        const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--export-png"), tileSetPath(), mapPath,
                                             output} + options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(SamePixels(QImage(output), DrawnAsTheWindowDoes(tileSet, map, size, ColourMode::Bpp4)));
    }
    EXPECT_EQ(ReadAll(mapPath), AsBytes(map)) << "the map file itself is only read";
}

TEST_F(CommandProcess, ExportIs8BppMapAsTheWindowDrawsIt)
{
    // A GIF tile set of 128 tiles, read through Qt's image plug-in with no display; bytes of 128
    // and more have no picture and show the background.
    const QString gifPath = path("tiles.gif");
    // 128 x 64 pixels are 16 tiles across and 8 down. The colour index mixes the tile number with
    // the place in the tile, cut to a byte: pixel 9,8 lies in tile 17 and gets 17 * 7 + 9 + 24 =
    // 152. A wrong tile or a shifted one thus shows up as other colours.
    ASSERT_TRUE(WriteFile(gifPath, GifImage(128, 64, [](int x, int y) {
        return (((y / 8) * 16 + x / 8) * 7 + x + 3 * y) & 0xFF;
    })));
    ByteBuffer map;
    // One byte an entry, 96 of them for 12x8. As 37 is odd, no value comes twice: entry 3 is tile
    // 111, which the set has, and entry 4 is 148, which it has not, so both kinds are in the
    // picture.
    for (int i = 0; i < 96; ++i)
        map.push_back(std::uint8_t((i * 37) % 256));
    const QString mapPath = writeMap("level8.raw", map);
    const QImage tileSet = LoadedAsTheWindowDoes(gifPath);
    ASSERT_FALSE(tileSet.isNull());

    const QString output = path("map8.png");
    const ProcessRun run = RunOrvel({QStringLiteral("--export-png"), gifPath, mapPath, output,
                              QStringLiteral("--mode"), QStringLiteral("8bpp"),
                              QStringLiteral("--size"), QStringLiteral("12x8")});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(SamePixels(QImage(output), DrawnAsTheWindowDoes(tileSet, map, {12, 8}, ColourMode::Bpp8)));
}

// A 64 x 32 background whose file holds the left screen, then the right one: with --screenblocks
// they are drawn side by side, in both pictures; without it, the file row by row.
TEST_F(CommandProcess, ScreenblocksAreDrawnInTheirPlaces)
{
    ByteBuffer file, sideBySide;
    // A screenblock is 32 x 32 = 1024 entries, so the first half of the file is the left screen.
    // Read row by row at 64 wide, those same 1024 entries are the upper 16 rows instead, which is
    // what the case without the option expects.
    for (int n = 0; n < 2048; ++n)
        Append(file, n < 1024 ? Entry(5, false, false, 2) : Entry(9, true, false, 7));
    // The same entries in the order they are seen: each row of 64 takes 32 from the left screen,
    // then 32 from the right.
    for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 64; ++column)
            Append(sideBySide, column < 32 ? Entry(5, false, false, 2) : Entry(9, true, false, 7));
    const QString mapPath = writeMap("wide.raw", file);
    const QImage tileSet = LoadedAsTheWindowDoes(tileSetPath());
    const MapSize size{64, 32};

    // One run of the command: the options added to the size, the entry order it should show, and
    // whether the expected picture is the palette blend. The pointer refers to the local buffers
    // above, which outlive the loop.
    struct Case {
        QStringList options;
        const ByteBuffer *shown;
        bool paletteMap;
    };
    const QString blocks = QStringLiteral("--screenblocks");
    const Case cases[] = {
        {{blocks}, &sideBySide, false},
        {{blocks, QStringLiteral("--palette-map")}, &sideBySide, true},
        {{}, &file, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const QString output = path("wide.png");
        QFile::remove(output);
        const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--export-png"), tileSetPath(), mapPath, output,
                                                    QStringLiteral("--size"), QStringLiteral("64x32")}
                                        + c.options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QImage expected = DrawnAsTheWindowDoes(tileSet, *c.shown, size, ColourMode::Bpp4);
        if (c.paletteMap) {
            // The blend reads the plain picture while it writes the result, so the plain one is
            // kept under its own name. QImage copies its pixels on the first write, so writing to
            // expected leaves view as it was.
            const QImage view = expected;
            ASSERT_TRUE(RenderPaletteMapImage(expected, view, *c.shown, ColourMode::Bpp4, PaletteStripImage(),
                                              kOpacityStart));
        }
        EXPECT_TRUE(SamePixels(QImage(output), expected));
    }

    // One-byte entries are row by row at every size (the option is refused for them: see the
    // wrong uses).
    ByteBuffer affine;
    // The numbers stay below the 32 tiles of the set, and a cycle of 31 does not line up with the
    // rows. Row 1 starts with tile 64 % 31 = 2, where an order in blocks 32 wide would put 32 % 31
    // = 1, so a wrong order cannot give the same picture.
    for (int n = 0; n < 4096; ++n)
        affine.push_back(std::uint8_t(n % 31));
    const QString affinePath = writeMap("affine.raw", affine);
    const QString output = path("affine.png");
    const ProcessRun run = RunOrvel({QStringLiteral("--export-png"), tileSetPath(), affinePath, output,
                                     QStringLiteral("--mode"), QStringLiteral("8bpp"), QStringLiteral("--size"),
                                     QStringLiteral("64x64")});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(SamePixels(QImage(output), DrawnAsTheWindowDoes(tileSet, affine, {64, 64}, ColourMode::Bpp8)));
}

// A 256-colour text background: 16-bit entries with their flips, a tile set past 8BPP's 256
// tiles, palette bits that change nothing, and here its two screenblocks.
TEST_F(CommandProcess, ExportIs8BppTextMapAsTheWindowDrawsIt)
{
    const QString tilesPath = path("tiles300.png");
    // 20 x 15 tiles are 300, so tile numbers need more than the eight bits of a one-byte entry.
    ASSERT_TRUE(TileSheet(20, 15).save(tilesPath, "PNG"));
    const QImage tileSet = LoadedAsTheWindowDoes(tilesPath);
    ByteBuffer rows;
    // 7 and 300 share no factor, so the 2048 entries reach every tile of the set. Entry 37 has
    // tile 259, past the first 256, with a horizontal flip and palette 5.
    for (int n = 0; n < 64 * 32; ++n)
        Append(rows, Entry((n * 7) % 300, n % 2 == 1, n % 4 >= 2, n % 16));
    // The file holds the left 32 columns, then the right 32, each row by row.
    ByteBuffer file;
    for (int block = 0; block < 2; ++block)
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 32; ++column) {
                // Position of the entry in the row by row buffer. Block 1, row 2, column 3 is 2 *
                // 64 + 32 + 3 = 163, so bytes 326 and 327 are taken, and they land in the file as
                // entry 1024 + 2 * 32 + 3 = 1091.
                const std::size_t n = std::size_t(row) * 64 + 32 * block + column;
                file.push_back(rows[2 * n]);
                file.push_back(rows[2 * n + 1]);
            }
    const QString mapPath = writeMap("text.raw", file);
    const QString output = path("text.png");
    const ProcessRun run = RunOrvel({QStringLiteral("--export-png"), tilesPath, mapPath, output,
                                     QStringLiteral("--mode"), QStringLiteral("8bpp-text"),
                                     QStringLiteral("--size"), QStringLiteral("64x32"),
                                     QStringLiteral("--screenblocks")});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    EXPECT_TRUE(SamePixels(QImage(output), DrawnAsTheWindowDoes(tileSet, rows, {64, 32}, ColourMode::Bpp8Text)));
    // Palette bits do not show: the same entries in palette 0 draw the same picture.
    ByteBuffer noPalettes = rows;
    // Starts at 1 to touch the high bytes alone. The mask clears the palette in the upper four
    // bits and keeps the two flips and the top two bits of the tile number: 0x94 becomes 0x04.
    for (std::size_t i = 1; i < noPalettes.size(); i += 2)
        noPalettes[i] &= 0x0F;
    // The expected picture is drawn in 4BPP mode this time, so the check also holds the two 16-bit
    // modes to the same reading of tile numbers and flips.
    EXPECT_TRUE(SamePixels(QImage(output), DrawnAsTheWindowDoes(tileSet, noPalettes, {64, 32}, ColourMode::Bpp4)));
}

TEST_F(CommandProcess, PaletteMapExportIsTheWindowsBlendAtTheGivenOpacity)
{
    const ByteBuffer map = fourBppMap();
    const QString mapPath = writeMap("level.raw", map);
    // Map, size and tile set are the same for every opacity, so the plain picture is drawn once
    // and blended anew for each case.
    const QImage view = DrawnAsTheWindowDoes(LoadedAsTheWindowDoes(tileSetPath()), map, {16, 8},
                                             ColourMode::Bpp4);

    // The start value when no opacity is given, then the two ends of the range the option takes,
    // 75 and 205. That a value between the steps is refused is checked with the failures.
    const std::pair<QStringList, int> cases[] = {
        {{}, kOpacityStart},
        {{QStringLiteral("--opacity"), QStringLiteral("75")}, 75},
        {{QStringLiteral("--opacity"), QStringLiteral("205")}, 205},
    };
    for (const auto &[options, weight] : cases) {
        SCOPED_TRACE(weight);
        const QString output = path("palettes.png");
        QFile::remove(output);
        const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--export-png"), tileSetPath(), mapPath,
                                             output, QStringLiteral("--size"), QStringLiteral("16x8"),
                                             QStringLiteral("--palette-map")} + options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        // A QImage made from a size has undefined pixels, so the comparison also depends on the
        // blend writing the whole picture.
        QImage expected(view.size(), QImage::Format_RGB32);
        ASSERT_TRUE(RenderPaletteMapImage(expected, view, map, ColourMode::Bpp4, PaletteStripImage(), weight));
        EXPECT_TRUE(SamePixels(QImage(output), expected));
    }
}

TEST_F(CommandProcess, TilesPastTheTileSetAreDrawnEmptyWithoutChangingTheMap)
{
    // Tiles 33 and 1023 are past the 32-tile set: the window would ask to replace them.
    ByteBuffer map = fourBppMap();
    // At 16 tiles a row these are the fourth cell of the first row, the first cell of row 4 and
    // the last cell of the map.
    const std::size_t outOfRange[] = {3, 64, 127};
    for (std::size_t cell : outOfRange) {
        // 33 is the lowest number out of range, as 32, the count, is still allowed; 1023 is the
        // highest that ten bits hold. The flips and palette 9 are set so that the cell must come
        // out empty whatever its other bits are.
        const std::uint16_t entry = Entry(cell == 64 ? 1023 : 33, true, cell == 3, 9);
        map[2 * cell] = std::uint8_t(entry & 0xFF);
        map[2 * cell + 1] = std::uint8_t(entry >> 8);
    }
    const QString mapPath = writeMap("level.raw", map);
    const QString output = path("map.png");
    const ProcessRun run = RunOrvel({QStringLiteral("--export-png"), tileSetPath(), mapPath, output,
                              QStringLiteral("--size"), QStringLiteral("16x8")});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // The command has nobody to ask, so it must leave the numbers in the file as they are and
    // merely draw the cells empty.
    EXPECT_EQ(ReadAll(mapPath), AsBytes(map));

    // Every other cell as the window draws it once the user has answered Yes.
    ByteBuffer replaced = map;
    // The renderer gets a copy of the map, as answering Yes lets it replace entries. The original
    // must stay as written to the file.
    QImage expected(16 * 8, 8 * 8, QImage::Format_RGB32);
    RenderMapImage(expected, replaced, ColourMode::Bpp4, TileSet::FromPicture(LoadedAsTheWindowDoes(tileSetPath())),
                   kMapViewBackground, [] { return true; });
    // With the answer Yes the window shows replacements in these three cells, where the command
    // shows none, so they are painted over with the background. Cell 127 is column 15, row 7,
    // which covers x 120 to 127 and y 56 to 63.
    for (std::size_t cell : outOfRange)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                expected.setPixel(int(cell % 16) * 8 + x, int(cell / 16) * 8 + y, kMapViewBackground);
    EXPECT_TRUE(SamePixels(QImage(output), expected));
}

// Tile data is laid out 16 tiles a row; the tiles past its count show the background, as tile
// numbers past a picture's do.
TEST_F(CommandProcess, ExportDrawsTileDataSixteenTilesARow)
{
    ByteBuffer map;
    // The data holds 40 tiles, which fill two rows of 16 and half of a third. Numbers 40 to 47
    // fall in the unfilled half and 48 and 49 past that row, and both must show the background.
    // The palettes vary, though the expected greys do not depend on them.
    for (int i = 0; i < 128; ++i)
        Append(map, Entry(i % 50, false, false, i % 16));
    const QString mapPath = writeMap("level.raw", map);
    for (const char *name : {"tiles.4bpp", "tiles.4bpp.lz"}) {
        SCOPED_TRACE(name);
        const QString tiles = path(name);
        const ByteBuffer bytes = TileDataBytes(40, 4);
        // Both names hold the same tiles, once plain and once compressed, so both runs must give
        // the one picture.
        ASSERT_TRUE(PutFile(tiles, QString::fromLatin1(name).endsWith(".lz") ? ReferenceLz77(bytes) : bytes));
        const QString output = path("map.png");
        QFile::remove(output);
        const ProcessRun run = RunOrvel({QStringLiteral("--export-png"), tiles, mapPath, output});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();

        // Built from the numbers of the tile data and not with the window's drawing code, so this
        // test also notices a fault that the command and the window would share. Its size is 8x16
        // tiles, the first of the list for 128 entries.
        QImage expected(8 * 8, 16 * 8, QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                // The map is 8 tiles wide, so the cell is row * 8 + column, and the map repeats
                // its numbers after 50. Pixel 20,50 is in cell 6 * 8 + 2 = 50, which is tile 0
                // again; pixel 0,40 is in cell 40, past the last tile.
                const int tile = ((y / 8) * 8 + x / 8) % 50;
                expected.setPixel(x, y, tile < 40 ? TileDataGrey(TileDataNumber(tile, x % 8, y % 8, 4), 4)
                                                  : kMapViewBackground);
            }
        EXPECT_TRUE(SamePixels(QImage(output), expected));
    }
}

TEST_F(CommandProcess, SizesListsTheKeepRatioSizesOneALine)
{
    // The pairs that multiply to 600 with both sides 8 or more, narrowest first. 5x120 and 6x100
    // would fit the count too but have a side below 8.
    const QString expected = QStringLiteral(
        "8x75\n10x60\n12x50\n15x40\n20x30\n24x25\n25x24\n30x20\n40x15\n50x12\n60x10\n75x8\n");
    // 600 entries either way: 1200 bytes of 4BPP entries, 600 bytes of 8BPP entries.
    const QString map4 = writeMap("four.raw", ByteBuffer(1200, 0x11));
    const QString map8 = writeMap("eight.raw", ByteBuffer(600, 0x11));
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--sizes"), map4},
          QStringList{QStringLiteral("--sizes"), map8, QStringLiteral("--mode"), QStringLiteral("8bpp")}}) {
        const ProcessRun run = RunOrvel(arguments);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, QString());
    }
    // The same 600 bytes read as 16-bit entries are 300 entries.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--sizes"), map8},
          QStringList{QStringLiteral("--sizes"), map8, QStringLiteral("--mode"), QStringLiteral("8bpp-text")}}) {
        const ProcessRun run = RunOrvel(arguments);
        // 4x75, 5x60 and 6x50 also make 300 but have a side below 8. Leaving out --mode and giving
        // 8bpp-text must agree, as both read two bytes an entry.
        EXPECT_EQ(run.out, QStringLiteral("10x30\n12x25\n15x20\n20x15\n25x12\n30x10\n"));
    }
}

TEST_F(CommandProcess, ImportRmpWritesTheFirstLayerAsA4BppMap)
{
    const QDir sphere(QStringLiteral(ORVEL_FIXTURES_DIR "/sphere"));
    // The test is skipped when test.rmp is not there. That one file stands for the folder: if it
    // is there and another is not, the test fails.
    if (!sphere.exists(QStringLiteral("test.rmp")))
        GTEST_SKIP() << "no Sphere maps at " << sphere.path().toStdString();

    const std::pair<const char *, const char *> cases[] = {{"test.rmp", "40x30\n"}, {"smalltest.rmp", "8x8\n"}};
    for (const auto &[name, size] : cases) {
        SCOPED_TRACE(name);
        const QString source = sphere.filePath(QString::fromUtf8(name));
        const QString output = path("imported.raw");
        const ProcessRun run = RunOrvel({QStringLiteral("--import-rmp"), source, output});
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(size));
        const SphereImport imported = ReadSphereMapFile(source);
        ASSERT_TRUE(imported.ok());
        EXPECT_EQ(ReadAll(output), AsBytes(imported.mapData)) << "the editor's import, byte for byte";
        // Two bytes an entry, so 40x30 gives 2400 bytes. This ties the length of the file to the
        // width and height apart from the byte comparison.
        EXPECT_EQ(ReadAll(output).size(), 2 * imported.width * imported.height);
    }
    // Its 256 x 256 layer would make a raw map longer than the editor opens.
    const QString output = path("large.raw");
    const ProcessRun large = RunOrvel({QStringLiteral("--import-rmp"), sphere.filePath(QStringLiteral("LargeTest.rmp")), output});
    ASSERT_TRUE(large.exited);
    EXPECT_EQ(large.status, 1);
    EXPECT_EQ(large.out, QString());
    EXPECT_TRUE(large.err.contains(QStringLiteral("131072 bytes"))) << large.err.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// A layer only is written that the editor's raw open takes again: 64 to 4096 entries that give a
// width and height of 8 or more. Any other is refused on one line, and an old output stays.
TEST_F(CommandProcess, ImportRmpWritesOnlyALayerTheRawOpenTakes)
{
    struct Case {
        const char *name;
        int width, height;
        const char *printed; // the size printed; nullptr for a refused layer
    };
    // Refused are 131072 bytes as too long, 2 bytes as too short, and 134 bytes, which are long
    // enough, because 67 is prime and has no two sides of 8 or more. Taken are the two ends of the
    // range: 128 bytes, though the layer itself is only 1 wide, and 8192 bytes.
    const Case cases[] = {
        {"256 x 256", 256, 256, nullptr},
        {"1 x 1", 1, 1, nullptr},
        {"1 x 67, no width and height of 8", 1, 67, nullptr},
        {"1 x 64, which opens as 8 x 8", 1, 64, "1x64\n"},
        {"64 x 64, the longest", 64, 64, "64x64\n"},
    };
    const QString source = path("layer.rmp");
    const QString output = path("layer.raw");
    const QByteArray old("old output");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A layer found by its 1.0, without the rest of a Sphere map around it.
        QByteArray layer = QByteArray(10, 'x') + QByteArray(32, '\0');
        // Ten bytes of filler, then a 32-byte layer header: width at 10, height at 12 and at 16
        // the bits of the float 1.0, lowest byte first. The entries begin right after it, at byte
        // 42.
        PutLE(layer, 10, quint32(c.width), 2);
        PutLE(layer, 12, quint32(c.height), 2);
        PutLE(layer, 16, 0x3F800000u, 4);
        QByteArray entries;
        // Entry n has the value n, low byte first, so entries that were moved, dropped or swapped
        // in their bytes would show in the comparison.
        for (int n = 0; n < c.width * c.height; ++n)
            entries += Bytes({n & 0xFF, (n >> 8) & 0xFF});
        ASSERT_TRUE(WriteFile(source, layer + entries));
        // Written anew for every case: a layer that is taken must replace it whole, and a refused
        // one must leave it untouched.
        ASSERT_TRUE(WriteFile(output, old));

        const ProcessRun run = RunOrvel({QStringLiteral("--import-rmp"), source, output});
        ASSERT_TRUE(run.exited);
        if (c.printed) {
            EXPECT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.out, QString::fromLatin1(c.printed));
            EXPECT_EQ(run.err, QString());
            EXPECT_EQ(ReadAll(output), entries);
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        // The whole of the message is compared, so nothing else may be printed and a change of its
        // wording has to be made here too. The second number is the length the file would have
        // had, such as 134 for the 1 x 67 layer.
        EXPECT_EQ(run.err, QStringLiteral("orvel: Sphere map '%1': This TileMap will be saved as %2 bytes, but a "
                                          "4BPP TileMap file must be 128 to 8192 bytes long and give a width and "
                                          "height of 8 or more, so ORVEL cannot open it again.\n")
                               .arg(QDir::toNativeSeparators(source))
                               .arg(entries.size()));
        EXPECT_EQ(ReadAll(output), old);
    }
}

TEST_F(CommandProcess, HelpAndVersion)
{
    const ProcessRun version = RunOrvel({QStringLiteral("--version")});
    ASSERT_TRUE(version.exited);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("ORVEL " ORVEL_VERSION_STRING "\n"));

    const ProcessRun help = RunOrvel({QStringLiteral("--help")});
    ASSERT_TRUE(help.exited);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: orvel [options] [TILESET] [MAP]\n")));
    // These are searched as parts of the text, so their placeholders matter: a bare --size would
    // also be found in --sizes, but --size <WxH> is not.
    for (const char *option : {"--export-png", "--size <WxH>", "--mode <4bpp|8bpp|8bpp-text>", "--palette-map",
                               "--screenblocks", "--opacity <N>", "--palette <FILE[:BANK]>", "--sizes",
                               "--import-rmp", "--convert-map", "--import-picture", "--no-flips",
                               "--blank-first", "--keep-numbers", "--colour-zero <RRGGBB>",
                               "--tileset-width <N>", "--add-to <TILESET>", "--version"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
    EXPECT_EQ(help.err, QString());
}

// A row of the table below. In it status 1 stands for a file that cannot be read, used or written,
// and status 2 for arguments that do not make a valid command.
struct Failure {
    const char *name;
    QStringList arguments;
    int status;
    QStringList saying; // every part must be in the message
};

// Makes one input for each fault, then runs the command on each in turn. An input has just the one
// fault and the other files of its row are good, so the message can be tied to that file.
TEST_F(CommandProcess, FailuresNameTheFileAndTheReasonWithTheirStatus)
{
    const QString map = writeMap("level.raw", fourBppMap());
    const QString output = path("out.png");
    const QString missing = path("missing.png");
    const QString missingMap = path("missing.raw");
    // The name ends as a tile set's does, so it can only be refused for being a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QString folder = path("folder.png");
    const QString oddSides = path("odd.png");
    // 100 is not a multiple of eight and 64 is. The next two pictures are on the grid but hold too
    // many tiles: 32 * 33 = 1056 against 1024, and 17 * 16 = 272 against the 256 of 8BPP.
    ASSERT_TRUE(Filled(100, 64).save(oddSides, "PNG"));
    const QString manyTiles = path("many.png");
    ASSERT_TRUE(Filled(256, 264).save(manyTiles, "PNG"));
    const QString over8 = path("over8.png");
    ASSERT_TRUE(Filled(136, 128).save(over8, "PNG"));
    const QString cutOff = path("cut.png"); // its header says 64 x 32, its pixels are missing
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes keep the size readable while
    // the picture data is cut away.
    ASSERT_TRUE(WriteFile(cutOff, ReadAll(tileSetPath()).left(40)));
    const QString partTile = writeMap("part.4bpp", ByteBuffer(33, 0));
    // An LZ77 header that promises 64 bytes, then a flag byte of 0 that announces eight plain
    // bytes, of which two follow. The data ends after seven bytes, hence the offset 7 in the
    // expected message.
    const QString endsEarly = writeMap("ends.8bpp.lz", ByteBuffer{0x10, 64, 0, 0, 0x00, 1, 2});
    // One byte under the least length of a map of 16-bit entries. The next is one over the most
    // for 8BPP, and is refused in that mode though it is under the 8192 of the 16-bit modes.
    const QString shortMap = writeMap("short.raw", ByteBuffer(127, 0));
    const QString longMap = writeMap("long.raw", ByteBuffer(4097, 0));
    // 70 is 7 x 10 at best, so the length is within the limits but no size has both sides 8 or
    // more.
    const QString noShape = writeMap("seventy.raw", ByteBuffer(140, 0)); // 70 entries
    const QString halfEntry = writeMap("half.raw", ByteBuffer(1201, 0));
    const QString noLayer = path("junk.rmp");
    ASSERT_TRUE(WriteFile(noLayer, QByteArray(600, 'j')));
    const QString intoNowhere = path("no/such/folder/out.png");
    // Headers and lengths that claim far more than the editor takes: refused before anything of
    // that size is read or allocated.
    const QString hugeMap = path("huge.raw");
    {
        QFile sparse(hugeMap);
        // Only the length is set, to 2147483648 bytes, and nothing is written, so a file system
        // with sparse files needs hardly any space. The block closes the file before a command
        // looks at it.
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(2) << 30));
    }
    const QByteArray png = ReadAll(tileSetPath());
    const QString claimsSides = path("claims-sides.png"); // the header says 65528 x 65528
    // The first 33 bytes are the signature and the whole header chunk, with width at 16 and height
    // at 20, highest byte first. 65528 is 8 * 8191, so the sides pass the check for multiples of
    // eight and it is the tile count that must refuse the picture.
    QByteArray header = png.left(33);
    PutBE(header, 16, 65528, 4);
    PutBE(header, 20, 65528, 4);
    ASSERT_TRUE(WriteFile(claimsSides, header));
    const QString claimsChunk = path("claims-chunk.png"); // a text chunk of 2 GiB that holds nothing
    // After the good header comes a chunk length of 0x7FFFFFFF, the greatest that PNG allows, then
    // the chunk's type and the end of the file.
    ASSERT_TRUE(WriteFile(claimsChunk, png.left(33) + Bytes({0x7F, 0xFF, 0xFF, 0xFF}) + "tEXt"));
    const QString tooHigh = path("too-high.rmp"); // a 511 x 512 layer, found by its 1.0
    QByteArray layer = QByteArray(10, 'x') + QByteArray(32, '\0');
    // The height is just one more than the width, and the message must still name the height. No
    // entries follow the header, so the refusal has to come from the header alone.
    PutLE(layer, 10, 511, 2);
    PutLE(layer, 12, 512, 2);
    PutLE(layer, 16, 0x3F800000u, 4);
    ASSERT_TRUE(WriteFile(tooHigh, layer));
#if defined(Q_OS_UNIX)
    // Neither a device nor a pipe is read: one never ends, the other waits for a writer.
    const QString zeroMap = path("zero.raw");
    // A link whose name ends like any other map's, so the device is met only when the file itself
    // is looked at.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroMap));
    const QString pipeTiles = path("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeTiles).constData(), 0600), 0);
    const QString pipeLayer = path("pipe.rmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeLayer).constData(), 0600), 0);
    // Both objects live to the end of the test and so cover every run of the table, including
    // those that name a pipe.
    const FifoRescue rescueTiles(pipeTiles), rescueLayer(pipeLayer);
#endif

    const QString ts = tileSetPath();
    const QString e = QStringLiteral("--export-png");
    // Paths are looked for in the form the messages print them, with the separators of the
    // platform.
    auto shown = [](const QString &p) { return QDir::toNativeSeparators(p); };
    const QString noFile = QStringLiteral("No such file or directory");
    const Failure cases[] = {
        {"missing tile set", {e, missing, map, output}, 1, {shown(missing), noFile}},
        {"tile set that is a folder", {e, folder, map, output}, 1, {shown(folder), "folder"}},
        {"tile set off the grid", {e, oddSides, map, output}, 1,
         {shown(oddSides), "multiple of eight", "Width = 100px | Height = 64px"}},
        {"too many tiles for 4bpp", {e, manyTiles, map, output}, 1,
         {shown(manyTiles), "A 4BPP TileSet can't have more than 1024 tiles.", "1056 tiles"}},
        {"too many tiles for 8bpp-text", {e, manyTiles, map, output, "--mode", "8bpp-text"}, 1,
         {shown(manyTiles), "A 8BPP Text TileSet can't have more than 1024 tiles.", "1056 tiles"}},
        {"too many tiles for 8bpp", {e, over8, map, output, "--mode", "8bpp"}, 1,
         {shown(over8), "A 8BPP TileSet can't have more than 256 tiles.", "272 tiles"}},
        {"undecodable tile set", {e, cutOff, map, output}, 1, {shown(cutOff), "Invalid picture"}},
        {"tile data of part of a tile", {e, partTile, map, output}, 1,
         {shown(partTile), "whole 32-byte tiles", "has 33 bytes"}},
        {"tile data whose stream ends", {e, endsEarly, map, output}, 1, {shown(endsEarly), "ends early", "offset 7"}},
        {"missing map", {e, ts, missingMap, output}, 1, {shown(missingMap), noFile}},
        {"map too short", {e, ts, shortMap, output}, 1, {shown(shortMap), "128 to 8192 bytes", "has 127"}},
        {"map too short for 8bpp-text", {e, ts, shortMap, output, "--mode", "8bpp-text"}, 1,
         {shown(shortMap), "A 8BPP Text map is 128 to 8192 bytes", "has 127"}},
        {"map too long for 8bpp", {e, ts, longMap, output, "--mode", "8bpp"}, 1,
         {shown(longMap), "64 to 4096 bytes", "has 4097"}},
        {"map of no shape", {e, ts, noShape, output}, 1, {shown(noShape), "70 entries"}},
        {"map of half an entry", {e, ts, halfEntry, output}, 1, {shown(halfEntry), "1201 bytes", "2-byte"}},
        {"output folder missing", {e, ts, map, intoNowhere}, 1, {"output", shown(intoNowhere)}},
        {"map of 2 GiB", {e, ts, hugeMap, output}, 1, {shown(hugeMap), "128 to 8192 bytes", "has 2147483648"}},
        {"tile set claiming 65528 x 65528", {e, claimsSides, map, output}, 1,
         {shown(claimsSides), "A 4BPP TileSet can't have more than 1024 tiles."}},
        {"tile set claiming a chunk of 2 GiB", {e, claimsChunk, map, output}, 1, {shown(claimsChunk), "Invalid picture"}},
        {"import of a layer 512 high", {"--import-rmp", tooHigh, path("out.raw")}, 1, {shown(tooHigh), "Map is too high!"}},
#if defined(Q_OS_UNIX)
        {"map that is a device", {e, ts, zeroMap, output}, 1, {shown(zeroMap), "not a regular file"}},
        {"sizes of a device", {"--sizes", zeroMap}, 1, {shown(zeroMap), "not a regular file"}},
        {"tile set that is a pipe", {e, pipeTiles, map, output}, 1, {shown(pipeTiles), "not a regular file"}},
        {"import of a pipe", {"--import-rmp", pipeLayer, path("out.raw")}, 1, {shown(pipeLayer), "not a regular file"}},
#endif
        {"sizes of a missing map", {"--sizes", missingMap}, 1, {shown(missingMap), noFile}},
        {"import of a missing map", {"--import-rmp", path("missing.rmp"), path("out.raw")}, 1,
         {shown(path("missing.rmp"))}},
        {"import of no layer", {"--import-rmp", noLayer, path("out.raw")}, 1, {shown(noLayer), "Map is too wide!"}},
        {"unknown option", {e, ts, map, output, "--bogus"}, 2, {"Unknown option 'bogus'", "--help"}},
        {"opacity off the bar", {e, ts, map, output, "--palette-map", "--opacity", "80"}, 2,
         {"--opacity takes 75 to 205 in steps of 10, not '80'"}},
        {"size the map cannot take", {e, ts, map, output, "--size", "32x4"}, 2,
         {"--size 32x4", shown(map), "8x16, 16x8"}},
        {"export of two files", {e, ts, map}, 2, {"--export-png takes TILESET MAP OUTPUT.png"}},
    };
    // The rows share two output names and none may create them, so the checks at the end hold
    // after each run. A file left by one row would make the following rows fail too, so the first
    // failing row is the one to look at.
    for (const Failure &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = RunOrvel(c.arguments);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, QString());
        for (const QString &part : c.saying)
            EXPECT_TRUE(run.err.contains(part)) << part.toStdString() << " not in: " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output)) << "nothing is written on a failure";
        EXPECT_FALSE(QFile::exists(path("out.raw")));
    }
}

// Wrong uses of the commands and of the editor: status 2 and the reason, with no display to show
// a window on (the editor's start fails here without one), and nothing written, not even the
// editor's settings.
TEST_F(CommandProcess, WrongUsesEndWithTwoBeforeAnyWindow)
{
    // The files named here are good, so the refusals come from the arguments. Several rows name
    // files that do not exist, such as a.rmp and more.PNG, and still expect the complaint about
    // use: it must come before any file is opened.
    const QString map = writeMap("level.raw", fourBppMap());
    const QString ts = tileSetPath();
    const QString bmp = path("picture.bmp");
    const QString png = path("picture.png");
    const QString raw = path("out.raw");
    QProcessEnvironment settings;
    // The folder is not made here, so if it exists after a run, the program wrote its settings.
    settings.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
    const QString e = QStringLiteral("--export-png");
    const QString mode = QStringLiteral("--mode");
    const QString blocks = QStringLiteral("--screenblocks");

    struct Case {
        const char *name;
        QStringList arguments;
        QStringList saying; // every part must be in the message
    };
    // The rows without a command option start the editor. A file called png has the letters but no
    // dot, so it does not count as ending in .png, while more.PNG counts as a tile set in capitals
    // too. A name without a known ending, such as tiles, is taken as a map.
    const Case cases[] = {
        {"export under a .bmp name", {e, ts, map, bmp}, {"OUTPUT must end in .png", "not '" + bmp + "'"}},
        {"export under a name without an ending", {e, ts, map, path("png")}, {"OUTPUT must end in .png"}},
        {"export of 8bpp entries in screenblocks", {e, ts, map, png, mode, "8bpp", blocks},
         {"--screenblocks needs 16-bit entries: --mode 4bpp or 8bpp-text, not 8bpp."}},
        {"listing in screenblocks", {"--sizes", map, blocks}, {"--screenblocks is an option of --export-png"}},
        {"import in a mode", {"--import-rmp", path("a.rmp"), raw, mode, "4bpp"},
         {"--mode is not an option of --import-rmp"}},
        {"editor in an unknown mode", {mode, "16bpp", ts, map}, {"--mode takes 4bpp, 8bpp or 8bpp-text, not '16bpp'."}},
        {"editor with 8bpp entries in screenblocks", {ts, map, blocks, "--mode=8bpp"},
         {"--screenblocks needs 16-bit entries"}},
        {"editor at a size without a map", {ts, "--size", "30x20"},
         {"--size is an option of --export-png, and of the editor with a MAP."}},
        {"editor at no size", {map, ts, "--size", "big"}, {"--size takes WxH in tiles, such as 30x20, not 'big'."}},
        {"editor with two tile sets", {ts, path("more.PNG")}, {"are both tile sets", path("more.PNG")}},
        {"editor with two maps", {map, path("tiles")}, {"are both maps", "a TILESET ends in .bmp, .dib, .gif, .png, .4bpp, .8bpp, .4bpp.lz or .8bpp.lz."}},
        {"editor with an export's option", {ts, map, "--palette-map"}, {"--palette-map is an option of --export-png."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = RunOrvel(c.arguments, settings);
        // Without a display the editor's start fails instead of ending with a status, so this
        // tells a refusal in time from one that came after a window was tried.
        ASSERT_TRUE(run.exited) << "a window was tried";
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        for (const QString &part : c.saying)
            EXPECT_TRUE(run.err.contains(part)) << part.toStdString() << " not in: " << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("Try 'orvel --help' for more information.\n")));
        for (const QString &output : {bmp, png, raw, path("png")})
            EXPECT_FALSE(QFileInfo::exists(output)) << output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("config"))) << "the editor's settings were written";
        EXPECT_EQ(ReadAll(map), AsBytes(fourBppMap()));
    }
}

TEST_F(CommandProcess, EditorRefusesMoreFilesThanItOpensBeforeShowingAWindow)
{
    // Qt's own options still reach the editor's QApplication; the offscreen platform stands in
    // for a display.
    QProcessEnvironment offscreen;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // QApplication takes -style and its value for itself, which leaves three names, one more than
    // a TILESET and a MAP. None of the three exists, so it is their number that must be refused.
    const ProcessRun run = RunOrvel({QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("a.png"),
                              QStringLiteral("b.raw"), QStringLiteral("c.raw")},
                             offscreen);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("at most TILESET and MAP"))) << run.err.toStdString();
}

TEST_F(CommandProcess, EditorStaysOpenWhenAFileItWasGivenIsMissing)
{
    // The editor says so in a message box and goes on; a windowless command would end with 1.
    QProcessEnvironment editor;
    editor.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    editor.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config")); // not the user's settings
    // Started by hand and not with RunOrvel, because the test needs to see the program still
    // running. Without the display variables it cannot reach a real screen, and the values
    // inserted last override those of the system.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(editor);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVEL_BINARY), {path("missing.png"), writeMap("map.raw", fourBppMap())});
    ASSERT_TRUE(process.waitForStarted());
    // Here the timeout is the pass: the editor must still be running after 1.5 seconds, so the
    // test always takes that long when it succeeds. The exit code is read just when the process
    // did end.
    EXPECT_FALSE(process.waitForFinished(1500)) << "ended with " << process.exitCode() << ": "
                                                << process.readAllStandardError().toStdString();
    // Killed and then waited for, so that the process is gone before its QProcess object and the
    // temporary folder are.
    process.kill();
    process.waitForFinished();
}

// The commands that write a file, given the folder of their inputs and their output.
struct OutputCommand {
    const char *name;
    // A plain function pointer, which a lambda without captures turns into. The table is built
    // before any test has its folder, so the folder and the output are handed in when the test
    // runs.
    QStringList (*arguments)(const QDir &inputs, const QString &output);
};

// Googletest finds this by its name and the type's namespace when it prints a parameter. Without
// it the output would show the bytes of the struct.
void PrintTo(const OutputCommand &command, std::ostream *out)
{
    *out << command.name;
}

// The input names must match what the test puts in its folder: tiles.png comes from the fixture's
// SetUp, level.raw and layer.rmp from the test body.
const OutputCommand kOutputCommands[] = {
    {"ExportPng",
     [](const QDir &inputs, const QString &output) {
         return QStringList{QStringLiteral("--export-png"), inputs.filePath(QStringLiteral("tiles.png")),
                            inputs.filePath(QStringLiteral("level.raw")), output};
     }},
    {"ImportRmp",
     [](const QDir &inputs, const QString &output) {
         return QStringList{QStringLiteral("--import-rmp"), inputs.filePath(QStringLiteral("layer.rmp")), output};
     }},
    {"ConvertMap",
     [](const QDir &inputs, const QString &output) {
         return QStringList{QStringLiteral("--convert-map"), inputs.filePath(QStringLiteral("level.raw")), output};
     }},
};

// The faults of every save, and a folder that is not there at all. The output ends in .png, as
// the export asks; the import and the conversion take any name.
std::vector<SaveFault> OutputFaultCases()
{
    std::vector<SaveFault> faults = CommonSaveFaults(QStringLiteral("saved.png"));
    // Nothing can have been in a folder that does not exist, so the old bytes are ignored and the
    // setup keeps no file. The reason expected in the message is the system's text for ENOENT.
    faults.push_back({"FolderMissing", [](const QDir &dir, const QByteArray &) {
                          SaveSetup setup = Keeping(dir.filePath(QStringLiteral("missing/saved.png")), {});
                          setup.reason = SystemReason(ENOENT);
                          return setup;
                      }});
    return faults;
}

// Adds a parameter to the fixture, a pair of command and fault, so each fault is tried on each
// command with the same checks.
class OutputFaults : public CommandProcess,
                     public ::testing::WithParamInterface<std::tuple<OutputCommand, SaveFault>> {};

// Prepares good inputs and an output that cannot be saved, then checks the status, the message,
// the old contents and the folder's listing. Since the inputs work, the one thing left to fail is
// the save.
TEST_P(OutputFaults, KeepTheOldFileAndExitWithOne)
{
    const auto &[command, fault] = GetParam();
    writeMap("level.raw", fourBppMap());
    // An 8 x 8 layer found by its 1.0, without the rest of a Sphere map around it: the smallest
    // the raw open takes again, so only the output can fail.
    QByteArray layer = QByteArray(10, 'x') + QByteArray(32, '\0');
    PutLE(layer, 10, 8, 2);
    PutLE(layer, 12, 8, 2);
    PutLE(layer, 16, 0x3F800000u, 4);
    // 128 bytes are the 64 entries of the 8 x 8 layer, each 0x0505.
    ASSERT_TRUE(WriteFile(path("layer.rmp"), layer + QByteArray(128, '\x05')));

    // The length is given because the bytes include a zero, at which a plain C string would end.
    const QByteArray old("\x34\x12\xFF\xFF\x00\x0C", 6);
    // The output gets a folder of its own, so that a fault laid on it leaves the inputs beside it
    // readable.
    QDir caseDir(path("case"));
    ASSERT_TRUE(caseDir.mkpath(QStringLiteral(".")));
    const SaveSetup setup = fault.prepare(caseDir, old);
    // Lives until the test body ends, and so is gone before the fixture removes the temporary
    // folder.
    ImmutableUntilEnd unlock;
    // A reason comes back when this system or user cannot produce the fault. The case is then
    // skipped, as a run without the fault would prove nothing.
    if (const std::string why = ArmSaveFault(setup, unlock); !why.empty())
        GTEST_SKIP() << why;
    // Listed after the fault is in place and before the run, so a difference afterwards is the
    // command's doing, such as a temporary file left behind.
    const QStringList before = FolderListing(setup.target);

    const ProcessRun run = RunOrvel(command.arguments(QDir(dir.path()), setup.target));

    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    // The word output before the path shows that the message blames the save and not one of the
    // inputs.
    const QString named = QStringLiteral("output '%1'").arg(QDir::toNativeSeparators(setup.target));
    EXPECT_TRUE(run.err.contains(named)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(setup.reason)) << run.err.toStdString();
    // An empty keeps means there was no old file, so none may have appeared. Otherwise it names
    // the file that must still have the old bytes.
    if (setup.keeps.isEmpty()) {
        EXPECT_FALSE(QFileInfo::exists(setup.target));
    } else {
        EXPECT_EQ(ReadAll(setup.keeps), old);
    }
    EXPECT_EQ(FolderListing(setup.target), before);
}

// Every command is combined with every fault. The generator joins the two names without a
// separator, as in ExportPngFolderMissing, because googletest wants letters and digits there; the
// joined names must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Table, OutputFaults,
                         ::testing::Combine(::testing::ValuesIn(kOutputCommands),
                                            ::testing::ValuesIn(OutputFaultCases())),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
