// Indexed tile sets: every pixel's colour number and the colour table, kept beside the colours.
#include "support/ImageBytes.h"
#include "support/PngBytes.h"
#include "tileset/PngDecoder.h"
#include "tileset/TileSet.h"
#include "tileset/TileSetFile.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace testsupport;

namespace {

constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// An Indexed8 scan line holds one byte a pixel, and that byte is the number itself. Nothing checks
// x and y, so callers compare sizes first.
int Number(const QImage &numbers, int x, int y)
{
    return numbers.constScanLine(y)[x];
}

// Reads the stored word with its top byte. QImage::pixel would report an RGB32 pixel as opaque
// whatever that byte holds, and so hide a wrong one.
QRgb Colour(const QImage &picture, int x, int y)
{
    return reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
}

// 37 is odd, so i * 37 % 256 differs for each i below 256 and no two entries share a colour; entry
// 5 is (185, 250, 55). count must not pass 256, or green goes below zero.
QList<QRgb> Palette(int count)
{
    QList<QRgb> palette;
    for (int i = 0; i < count; ++i)
        palette.append(qRgb(i * 37 % 256, 255 - i, i * 11 % 256));
    return palette;
}

// Compares the decoded numbers, table and colours with what was written: a number past the end
// of the table shows black.
template <class NumberOf>
void ExpectIndexed(const DecodedPicture &decoded, int width, int height, const QList<QRgb> &table,
                   NumberOf number)
{
    // A fatal check returns from this function only and the calling test goes on. Formats and
    // sizes come first because the loop below reads the scan lines unchecked.
    ASSERT_FALSE(decoded.numbers.isEmpty());
    ASSERT_EQ(decoded.picture.format(), QImage::Format_RGB32);
    ASSERT_EQ(decoded.numbers.numbers.format(), QImage::Format_Indexed8);
    ASSERT_EQ(decoded.numbers.numbers.size(), QSize(width, height));
    ASSERT_EQ(decoded.picture.size(), QSize(width, height));
    EXPECT_EQ(decoded.numbers.table, table);
    // The numbers image has 256 colours of its own even where the table beside it is shorter, so
    // any byte is a valid index in it.
    EXPECT_EQ(decoded.numbers.numbers.colorCount(), 256);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int n = number(x, y);
            // With 3 colours at 2 bits a pixel may hold 3, which has no entry: its number must
            // stay 3 while its colour is opaque black.
            const QRgb want = n < table.size() ? table[n] : 0xFF000000u;
            if ((Number(decoded.numbers.numbers, x, y) != n || Colour(decoded.picture, x, y) != want)
                && wrong++ < 5)
                ADD_FAILURE() << "(" << x << "," << y << "): number "
                              << Number(decoded.numbers.numbers, x, y) << " want " << n;
        }
}

TEST(IndexedPng, EveryDepthKeepsItsNumbersAndPalette)
{
    // Widths such as 9 at 1 bit, 11 at 2 bits and 13 at 4 bits end a row inside a byte. The
    // palettes shorter than their depth allows make some numbers fall past the table's end.
    const struct {
        int depth;
        int paletteSize;
        int width;
    } cases[] = {
        {1, 2, 9}, {1, 1, 16}, {2, 4, 11}, {2, 3, 8}, {4, 16, 13}, {4, 5, 8}, {8, 256, 24}, {8, 17, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << c.paletteSize << " colours");
        // Keeps the numbers within what the depth can store. At 4 bits pixel (7, 1) is 26 & 15 =
        // 10, which is past the end of the palette of 5.
        const int mask = (1 << c.depth) - 1;
        const auto number = [&](int x, int y) { return (x * 3 + y * 5) & mask; };
        const QList<QRgb> palette = Palette(c.paletteSize);
        // tRNS marks some numbers transparent; the colours stay the palette's.
        const QByteArray png = PalettePng(c.depth, c.width, 8, palette, number, QByteArray("\x00\x7F", 2));
        ExpectIndexed(DecodePngPicture(png, kNoLimit), c.width, 8, palette, number);
        // Both entry points must give the same colours, whether or not the caller wants the
        // numbers.
        EXPECT_EQ(DecodePng(png, kNoLimit), DecodePngPicture(png, kNoLimit).picture);
    }
}

TEST(IndexedPng, SuitePaletteFilesAgreeWithQt)
{
    const QDir suite(QStringLiteral(ORVEL_FIXTURES_DIR "/pngsuite"));
    if (!suite.exists())
        GTEST_SKIP() << "no PngSuite at " << ORVEL_FIXTURES_DIR;
    int compared = 0;
    // The pattern picks names with colour type 3, the palette type. Names starting with x are the
    // suite's corrupt files and have nothing to compare.
    for (const QString &name : suite.entryList({QStringLiteral("*3p*.png")}, QDir::Files, QDir::Name)) {
        if (name.startsWith(QLatin1Char('x')))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QImage qt(suite.filePath(name));
        ASSERT_GT(qt.colorCount(), 0); // Qt keeps palette PNGs indexed
        const DecodedPicture decoded = DecodePngPictureFile(suite.filePath(name), kNoLimit);
        // Qt fills a one-bit picture's table up to two colours, and puts tRNS into its alpha.
        ASSERT_LE(decoded.numbers.table.size(), qt.colorCount());
        // Entries Qt added at the end are cut off and the alpha is set to 0xFF, because the
        // decoder's table has the file's own length and opaque colours.
        QList<QRgb> table = qt.colorTable().first(decoded.numbers.table.size());
        for (QRgb &c : table)
            c |= 0xFF000000u;
        ExpectIndexed(decoded, qt.width(), qt.height(), table, [&](int x, int y) { return qt.pixelIndex(x, y); });
        ++compared;
    }
    // Without this the test would pass when the pattern matched no file at all.
    EXPECT_GE(compared, 8); // every depth, plain and interlaced
}

TEST(IndexedPng, OtherColourTypesHaveNoNumbers)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    // Qt writes these as truecolour, grey and truecolour with alpha. All three must decode, and
    // the empty numbers are how a caller learns that there is no palette.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_ARGB32}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.convertToFormat(format).save(&buffer, "PNG"));
        const DecodedPicture decoded = DecodePngPicture(bytes, kNoLimit);
        EXPECT_FALSE(decoded.picture.isNull()) << format;
        EXPECT_TRUE(decoded.numbers.isEmpty()) << format;
    }
}

TEST(IndexedPng, PaletteTableIsReadFromTheHeader)
{
    // The cut below takes the 12 bytes of the IEND chunk, then the checksum and last two data
    // bytes of the one before. The table must come back with its 5 entries, not filled up to the
    // 16 that 4 bits allow.
    const QList<QRgb> palette = Palette(5);
    QBuffer png;
    // Cut inside the image data: no pixel is needed.
    png.setData(PalettePng(4, 8, 8, palette, [](int x, int) { return x % 5; }).chopped(12 + 6));
    png.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadPngColourTable(png), palette);

    QBuffer rgb;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(0);
    rgb.open(QIODevice::ReadWrite);
    picture.save(&rgb, "PNG");
    // Saving leaves the buffer at its end, so without this the reader would find no header and the
    // nullopt would prove nothing about files without a palette.
    rgb.seek(0);
    EXPECT_EQ(ReadPngColourTable(rgb), std::nullopt);
}

// An uncompressed bitmap of 1, 4 or 8 bits a pixel, whose pixel (x, y) from the top is
// number(x, y). (Qt writes one-bit bitmaps with their table turned round.)
template <class NumberOf>
QByteArray IndexedBitmap(int bits, int width, int height, const QList<QRgb> &table, NumberOf number)
{
    // Rows are rounded up to whole bytes and then to a multiple of 4, as the format demands: 16
    // pixels take 2 bytes at 1 bit, stored as 4, and 8 bytes at 4 bits.
    const int rowBytes = ((width * bits + 7) / 8 + 3) & ~3;
    const int offset = 54 + 4 * int(table.size());
    // 54 is the 14-byte file header and the 40-byte info header. Fields not set below stay zero,
    // among them the compression, where zero means none.
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLE(b, 2, quint32(offset + rowBytes * height), 4);
    PutLE(b, 10, quint32(offset), 4);
    PutLE(b, 14, 40, 4);
    PutLE(b, 18, quint32(width), 4);
    PutLE(b, 22, quint32(height), 4);
    PutLE(b, 26, 1, 2);
    PutLE(b, 28, quint32(bits), 2);
    // A zero here would mean a full table of 2, 16 or 256 colours, and the reader would take pixel
    // bytes for entries when only 7 are written.
    PutLE(b, 46, quint32(table.size()), 4);
    for (int i = 0; i < table.size(); ++i)
        PutLE(b, 54 + 4 * i, table[i] & 0xFFFFFFu, 4);
    // A positive height means that the bottom row is stored first.
    for (int row = height - 1; row >= 0; --row) {
        QByteArray line(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            // Pixels fill a byte from its high end. At 4 bits pixel 0 is shifted by 4 and pixel 1
            // by 0; at 1 bit pixel 3 is shifted by 4. The number must fit in bits, or it spills
            // into its neighbours.
            const int bit = x * bits;
            line[bit / 8] = char(line[bit / 8] | (number(x, row) << (8 - bits - bit % 8)));
        }
        b += line;
    }
    return b;
}

TEST(IndexedTileSet, ReadingKeepsNumbersOfIndexedPicturesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Captures nothing, as the table of cases keeps it as a plain function pointer.
    const auto number = [](int x, int y) { return (x + 2 * y) % 7; };
    const QList<QRgb> seven = Palette(7);
    QImage indexed(16, 8, QImage::Format_Indexed8);
    indexed.setColorTable(seven);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            indexed.setPixel(x, y, uint(number(x, y)));
    // The same pattern reduced to its lowest bit, for the bitmap that has only two numbers.
    const auto odd = [](int x, int y) { return ((x + 2 * y) % 7) & 1; };
    const auto save = [&](const QImage &image, const char *name, const char *format) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    };
    const auto write = [&](const QByteArray &bytes, const char *name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    };
    // An empty table on an indexed case stands for the 256 GifColour entries, filled in by the
    // loop. Cases without numbers have a null function, which the loop leaves before using. The
    // files share one folder, so their names must differ.
    const struct {
        QString path;
        bool indexed;
        QList<QRgb> table;
        int (*number)(int, int);
    } cases[] = {
        {write(PalettePng(4, 16, 8, seven, number), "four.png"), true, seven, number},
        {save(indexed, "eight.bmp", "BMP"), true, seven, number},
        {write(IndexedBitmap(8, 16, 8, seven, number), "eight-own.bmp"), true, seven, number},
        {write(IndexedBitmap(4, 16, 8, seven, number), "four.bmp"), true, seven, number},
        {write(IndexedBitmap(1, 16, 8, Palette(2), odd), "one.bmp"), true, Palette(2), odd},
        {write(GifImage(16, 8, number), "eight.gif"), true, {}, number},
        {save(indexed.convertToFormat(QImage::Format_RGB32), "colours.png", "PNG"), false, {}, nullptr},
        {save(indexed.convertToFormat(QImage::Format_RGB32), "colours.bmp", "BMP"), false, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TileSetRead read = ReadTileSetFile(c.path, ColourMode::Bpp4);
        ASSERT_EQ(read.verdict, TileSetVerdict::Loaded);
        // The colours are those the tile set has always had.
        EXPECT_EQ(read.image, DecodeTileSetImage(c.path, TileSetKindFor(c.path), read.size));
        const TileSet tiles = TileSet::FromPicture(read.image, read.colourNumbers, read.colourTable);
        EXPECT_EQ(tiles.isIndexed(), c.indexed);
        if (!c.indexed)
            continue;
        QList<QRgb> table = c.table;
        if (table.isEmpty())
            for (int i = 0; i < 256; ++i)
                table.append(GifColour(i));
        ExpectIndexed(DecodedPicture{read.image, {read.colourNumbers, read.colourTable}}, 16, 8, table, c.number);
    }
}

// Numbers count only when they have the picture's size and come with a table. The middle check,
// with both right, shows that the other two fail for the size and for the empty table.
TEST(IndexedTileSet, NumbersOfAnotherSizeAreDropped)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(0);
    QImage numbers(8, 8, QImage::Format_Indexed8);
    numbers.fill(0);
    EXPECT_FALSE(TileSet::FromPicture(picture, numbers, {qRgb(1, 2, 3)}).isIndexed());
    numbers = QImage(16, 8, QImage::Format_Indexed8);
    numbers.fill(0);
    EXPECT_TRUE(TileSet::FromPicture(picture, numbers, {qRgb(1, 2, 3)}).isIndexed());
    EXPECT_FALSE(TileSet::FromPicture(picture, numbers, {}).isIndexed());
}

} // namespace
