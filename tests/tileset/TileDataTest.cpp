// Console tile data as a tile set: the same tiles as an indexed picture of them, laid out in rows of
// any width with the last row part-empty; laid out anew; the length checks and what each refusal
// says; and the file read only once its length can be right.
#include "app/Messages.h"
#include "support/Lz77Reference.h"
#include "support/PlainFiles.h"
#include "support/PngBytes.h"
#include "support/QtPrinters.h"
#include "support/TileDataBytes.h"
#include "tileset/PngDecoder.h"
#include "tileset/TileData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace testsupport;

namespace {

// Checks the reading of console tile data by building the same tiles two ways and comparing the
// results. TileDataBytes makes the raw bytes, while SameTilesAsPicture draws the tiles into an
// indexed PNG coloured by Greys, so the layout is measured against the picture decoder. Later
// tests move outwards from there: LayOutTiles rearranges a finished set, ReadTileData judges a
// buffer in memory, Messages words the verdict, and ReadTileDataFile starts from a path. The tests
// share constants but no state that changes.
constexpr QRgb kBackground = 0xFF123456;
constexpr TileDataKind k4bpp{4, false}, k8bpp{8, false}, k4bppLz{4, true}, k8bppLz{8, true};

// One grey for every value a pixel can take, 16 at 4 bits and 256 at 8, in number order so that a
// pixel's number is its index.
QList<QRgb> Greys(int bits)
{
    QList<QRgb> greys;
    for (int n = 0; n < (1 << bits); ++n)
        greys.append(TileDataGrey(n, bits));
    return greys;
}

// The same tiles as a palette PNG of the layout, the places past the last tile number 0.
DecodedPicture SameTilesAsPicture(int count, int bits, int columns)
{
    // Rounds up so that a part-empty last row still gets its full height: 20 tiles at 7 a row give
    // (20 + 6) / 7 = 3 rows, a picture of 56 x 24 pixels.
    const int rows = (count + columns - 1) / columns;
    const QByteArray png = PalettePng(8, columns * 8, rows * 8, Greys(bits), [&](int x, int y) {
        // Tiles are numbered along the rows. At 7 a row, pixel (10, 17) lies in tile row 2 and
        // column 1, so it belongs to tile 2 * 7 + 1 = 15.
        const int tile = (y / 8) * columns + x / 8;
        return tile < count ? TileDataNumber(tile, x % 8, y % 8, bits) : 0;
    });
    return DecodePngPicture(png, std::numeric_limits<qint64>::max());
}

TEST(TileData, HoldsTheSameTilesAsAnIndexedPictureOfThem)
{
    const struct {
        int bits, count, columns;
    } cases[] = {
        {4, 20, 1}, {4, 48, 16}, {4, 20, 7}, {8, 20, 16}, {8, 9, 3}, {4, 5, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.bits << "-bit tiles, " << c.columns << " a row");
        const TileSet tiles = TileSetFromTileData(TileDataBytes(c.count, c.bits), c.bits, c.columns, kBackground);
        const DecodedPicture picture = SameTilesAsPicture(c.count, c.bits, c.columns);
        ASSERT_FALSE(picture.numbers.isEmpty());
        ASSERT_EQ(tiles.picture.size(), picture.picture.size());
        EXPECT_EQ(tiles.tileCount, c.count);
        EXPECT_EQ(tiles.tileDataBits, c.bits);
        EXPECT_EQ(tiles.tilesPerRow(), c.columns);
        EXPECT_EQ(tiles.colourTable, picture.numbers.table);
        EXPECT_EQ(tiles.colourNumbers.format(), QImage::Format_Indexed8);
        int wrong = 0;
        for (int y = 0; y < tiles.height(); ++y)
            for (int x = 0; x < tiles.width(); ++x) {
                const bool isTile = (y / 8) * c.columns + x / 8 < c.count;
                // An empty place has number 0 in both sets, yet the tile set's picture shows the
                // background there and not grey 0. The expected colour therefore comes from the
                // PNG only where a tile lies.
                const QRgb colour = isTile ? picture.picture.pixel(x, y) : kBackground;
                // The counter goes up only on a mismatch, as && skips it otherwise, so the first
                // three wrong pixels are named and a broad failure does not flood the log.
                if ((tiles.colourNumbers.pixelIndex(x, y) != picture.numbers.numbers.pixelIndex(x, y)
                     || tiles.picture.pixel(x, y) != colour)
                    && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
            }
    }
}

TEST(TileData, TheLeftPixelIsTheLowNibble)
{
    ByteBuffer tile(32, 0);
    // Puts 2i in the low nibble and 2i + 1 in the high one. For i = 1 that is 3 << 4 | 2 = 0x32,
    // which must come out as pixels 2 and 3 in that order.
    for (std::uint8_t i = 0; i < 4; ++i)
        tile[i] = std::uint8_t((2 * i + 1) << 4 | 2 * i); // 0x10, 0x32, 0x54, 0x76
    const TileSet tiles = TileSetFromTileData(tile, 4, 1, kBackground);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(tiles.colourNumbers.pixelIndex(x, 0), x);
        // Sixteen greys spread evenly over 0 to 255 are 255 / 15 = 17 apart, so number 7 shows as
        // 119.
        EXPECT_EQ(tiles.picture.pixel(x, 0), qRgb(17 * x, 17 * x, 17 * x));
    }
}

TEST(TileData, LaidOutAnewItKeepsEveryTile)
{
    const TileSet sixteen = TileSetFromTileData(TileDataBytes(40, 4), 4, 16, kBackground);
    for (int columns : {1, 5, 40, 64}) {
        SCOPED_TRACE(columns);
        // Comparing with the same bytes laid out directly at the new width covers order, empty
        // places and background together. A width of 40 gives one full row, and 64 leaves 24
        // places empty.
        const TileSet again = LayOutTiles(sixteen, columns, kBackground);
        const TileSet direct = TileSetFromTileData(TileDataBytes(40, 4), 4, columns, kBackground);
        EXPECT_EQ(again.tileCount, 40);
        EXPECT_EQ(again.tileDataBits, 4);
        EXPECT_EQ(again.colourTable, direct.colourTable);
        EXPECT_EQ(again.picture, direct.picture);
        EXPECT_EQ(again.colourNumbers, direct.colourNumbers);
    }
    // A picture has no rows to choose.
    const TileSet picture = TileSet::FromPicture(QImage(16, 16, QImage::Format_RGB32));
    EXPECT_EQ(LayOutTiles(picture, 1, kBackground).picture.size(), QSize(16, 16));
}

TEST(TileData, TakesWholeTilesUpToTheModesLimit)
{
    using V = TileDataVerdict;
    using M = ColourMode;
    // The kind sets how many bytes a tile takes and the mode sets how many tiles are allowed,
    // which is why 257 tiles of 4 bits are too many for 8BPP. 1024 and 1025 tiles, then 256 and
    // 257, stand on either side of a limit.
    const struct {
        const char *name;
        TileDataKind kind;
        ColourMode mode;
        ByteBuffer file;
        TileDataVerdict verdict;
        qint64 length; // of the tiles
        // Stays 0 when the length is not a whole number of tiles, but carries the real count when
        // there are too many, because the message quotes it.
        qint64 tiles;
        Lz77Fault fault = Lz77Fault::None;
    } cases[] = {
        {"empty", k4bpp, M::Bpp4, {}, V::NotWholeTiles, 0, 0},
        {"a tile and a byte", k4bpp, M::Bpp4, ByteBuffer(33), V::NotWholeTiles, 33, 0},
        {"half an 8-bit tile", k8bpp, M::Bpp4, ByteBuffer(32), V::NotWholeTiles, 32, 0},
        {"1024 tiles", k4bpp, M::Bpp4, ByteBuffer(1024 * 32), V::Loaded, 32768, 1024},
        {"1025 tiles", k4bpp, M::Bpp4, ByteBuffer(1025 * 32), V::TooManyTiles, 32800, 1025},
        {"256 8-bit tiles in 8BPP", k8bpp, M::Bpp8, ByteBuffer(256 * 64), V::Loaded, 16384, 256},
        {"257 4-bit tiles in 8BPP", k4bpp, M::Bpp8, ByteBuffer(257 * 32), V::TooManyTiles, 8224, 257},
        {"1024 8-bit tiles in 8BPP Text", k8bpp, M::Bpp8Text, ByteBuffer(1024 * 64), V::Loaded, 65536, 1024},
        {"compressed", k4bppLz, M::Bpp4, CompressLz77(TileDataBytes(3, 4)), V::Loaded, 96, 3},
        {"compressed to nothing", k4bppLz, M::Bpp4, {0x10, 0, 0, 0}, V::NotWholeTiles, 0, 0},
        {"compressed to 100 bytes", k8bppLz, M::Bpp4, CompressLz77(ByteBuffer(100, 7)), V::NotWholeTiles, 100, 0},
        // 1025 tiles in the header, and 257 8-bit ones: refused before a byte is decoded.
        {"header over the limit", k4bppLz, M::Bpp4, {0x10, 0x20, 0x80, 0}, V::Lz77Refused, 0, 0, Lz77Fault::OverLimit},
        {"header over 8BPP's", k8bppLz, M::Bpp8, {0x10, 0x40, 0x40, 0}, V::Lz77Refused, 0, 0, Lz77Fault::OverLimit},
        {"run-length", k4bppLz, M::Bpp4, {0x30, 32, 0, 0}, V::Lz77Refused, 0, 0, Lz77Fault::NotLz77},
        {"stream that ends", k4bppLz, M::Bpp4, {0x10, 32, 0, 0, 0, 1, 2}, V::Lz77Refused, 0, 0, Lz77Fault::StreamEnds},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TileDataRead read = ReadTileData(c.file, c.kind, c.mode);
        EXPECT_EQ(read.verdict, c.verdict);
        EXPECT_EQ(read.lz77.fault, c.fault);
        EXPECT_EQ(read.length, c.length);
        EXPECT_EQ(read.tileCount, c.tiles);
        EXPECT_EQ(qint64(read.bytes.size()), read.ok() ? c.length : 0);
    }
    // The table compares lengths alone, so this checks that the unpacked content is right as well.
    EXPECT_EQ(ReadTileData(CompressLz77(TileDataBytes(3, 4)), k4bppLz, ColourMode::Bpp4).bytes, TileDataBytes(3, 4));
}

TEST(TileData, EachRefusalSaysWhy)
{
    const QString path = QDir::fromNativeSeparators(QDir::tempPath() + "/gfx/town.4bpp");
    const QString shown = QDir::toNativeSeparators(path);
    const ColourMode mode = ColourMode::Bpp4;

    const TileDataRead odd = ReadTileData(ByteBuffer(33), k4bpp, mode);
    EXPECT_EQ(Messages::TileDataRefusal(odd, path, mode).text,
              "Could not read \"" + shown + "\" as tile data:\r\n"
              "Tile data is made of whole 32-byte tiles (4 bits a pixel), one at least; this file has 33 bytes.");
    // The reason is the sentence without the heading that names the file. For compressed data it
    // counts the unpacked bytes, 100 here, and not the size of the file.
    EXPECT_EQ(Messages::TileDataRefusalReason(ReadTileData(CompressLz77(ByteBuffer(100)), k8bppLz, mode), mode),
              "Tile data is made of whole 64-byte tiles (8 bits a pixel), one at least; "
              "this file's LZ77 stream makes 100 bytes.");

    // The tile limit's box is Open TileSet's own, with the file's count.
    const TileDataRead many = ReadTileData(ByteBuffer(1025 * 32), k4bpp, mode);
    const MsgRequest tooMany = Messages::TileDataRefusal(many, path, mode);
    EXPECT_EQ(tooMany.text, Messages::TileSetTooManyTiles(mode, 1025).text);
    EXPECT_EQ(tooMany.title, Messages::TileSetTooManyTiles(mode, 1025).title);

    // Bytes 1 to 3 of the header hold the unpacked length, low byte first: 0x008020 is 32800, or
    // 1025 tiles of 32 bytes.
    const TileDataRead over = ReadTileData(ByteBuffer{0x10, 0x20, 0x80, 0x00}, k4bppLz, mode);
    const MsgRequest overBox = Messages::TileDataRefusal(over, path, mode);
    EXPECT_EQ(overBox.text, Lz77RefusalText(over.lz77, path));
    EXPECT_TRUE(overBox.text.contains("32800 bytes")) << overBox.text.toStdString();
    EXPECT_EQ(Messages::TileDataRefusalReason(over, mode), Lz77RefusalReason(over.lz77));

    for (const TileDataRead &read : {odd, over}) {
        const MsgRequest box = Messages::TileDataRefusal(read, path, mode);
        EXPECT_TRUE(box.text.startsWith("Could not read \"" + shown + "\"")) << box.text.toStdString();
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.title, "ERROR");
    }
}

TEST(TileData, FilesAreToldByTheirEndingAndMeasuredBeforeTheyAreRead)
{
    // Endings match in upper, lower or mixed case, and the last one decides: a further .raw after
    // .4bpp makes the path something else.
    EXPECT_EQ(TileDataKindFor("/a/t.4BPP").bitsPerPixel, 4);
    EXPECT_EQ(TileDataKindFor("/a/t.8bpp.Lz").bitsPerPixel, 8);
    EXPECT_TRUE(TileDataKindFor("/a/t.8bpp.Lz").compressed);
    EXPECT_FALSE(TileDataKindFor("/a/t.4bpp").compressed);
    EXPECT_FALSE(IsTileDataPath("/a/t.png"));
    EXPECT_FALSE(IsTileDataPath("/a/t.4bpp.raw"));

    QTemporaryDir dir;
    // The disassembly projects' own compressor, as their tile sets are built.
    const QString packed = dir.filePath("tiles.4bpp.lz");
    ASSERT_TRUE(PutFile(packed, ReferenceLz77(TileDataBytes(40, 4))));
    const TileDataRead read = ReadTileDataFile(packed, ColourMode::Bpp4);
    EXPECT_EQ(read.verdict, TileDataVerdict::Loaded);
    EXPECT_EQ(read.bytes, TileDataBytes(40, 4));

    // A terabyte, nothing of it stored: reading any of it would never end in time or allocate
    // beyond any machine, so each refusal shows it was measured and not read.
    const struct {
        const char *name;
        qint64 length;
        TileDataVerdict verdict;
    } sparse[] = {
        {"huge.4bpp", qint64(1) << 40, TileDataVerdict::TooManyTiles},
        {"odd.8bpp", (qint64(1) << 40) + 1, TileDataVerdict::NotWholeTiles},
        {"huge.8bpp.lz", qint64(1) << 40, TileDataVerdict::Lz77Refused},
    };
    for (const auto &c : sparse) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        // Resizing sets the length without writing data. Where the file system refuses, the skip
        // ends the whole test, since checks after the loop need these files too.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(c.length))
            GTEST_SKIP() << "no sparse files here";
        file.close();
        const TileDataRead huge = ReadTileDataFile(file.fileName(), ColourMode::Bpp4);
        EXPECT_EQ(huge.verdict, c.verdict);
        EXPECT_TRUE(huge.bytes.empty());
    }
    // 2^40 bytes at 32 a tile are 2^35 tiles, more than a 32-bit int can hold, so the count must
    // stay 64 bits wide.
    EXPECT_EQ(ReadTileDataFile(dir.filePath("huge.4bpp"), ColourMode::Bpp4).tileCount, qint64(1) << 35);
    EXPECT_EQ(ReadTileDataFile(dir.filePath("huge.8bpp.lz"), ColourMode::Bpp4).lz77.fault, Lz77Fault::TooLong);

    const TileDataRead missing = ReadTileDataFile(dir.filePath("missing.4bpp"), ColourMode::Bpp4);
    EXPECT_EQ(missing.verdict, TileDataVerdict::Unreadable);
    EXPECT_FALSE(missing.file.reason.isEmpty());
    // The folder bears a tile data ending, so its refusal rests on what it is and not on its name.
    // Its verdict also differs from that of a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.8bpp"));
    EXPECT_EQ(ReadTileDataFile(dir.filePath("folder.8bpp"), ColourMode::Bpp4).verdict, TileDataVerdict::NotRegularFile);
}

} // namespace
