// Tile set headers: which bytes give the size for each kind of file, and the two checks.
#include "support/ImageBytes.h"
#include "tileset/TileSetFile.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Checks how a picture file is measured and then decoded, using headers built byte by byte and
// small real pictures. PngHeader, BitmapHeader and GifHeader fill in little more than the fields
// that give a size. The steps under test follow one another: TileSetKindFor picks the kind from
// the name, ReadTileSetSize measures the file, CheckTileSetSize judges the numbers, and
// DecodeTileSetImage reads the pixels and refuses a picture that differs from the size it is
// given. The tests that touch files write into a temporary folder of their own.
QByteArray PngHeader(quint32 width, quint32 height)
{
    // The signature takes 8 bytes and the whole IHDR chunk 25, which makes 33. The chunk's data
    // starts at offset 16 with the width, high byte first.
    QByteArray b = Padded(Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'}), 33);
    PutBE(b, 16, width, 4);
    PutBE(b, 20, height, 4);
    return b;
}

QByteArray BitmapHeader(quint32 width, quint32 height)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header, whose own size goes at
    // offset 14. Width and height are signed in the format, so a caller passes 0xFFFFFFF0 for a
    // top-down height of -16.
    QByteArray b = Padded(Bytes({'B', 'M'}), 54);
    PutLE(b, 14, 40, 4);
    PutLE(b, 18, width, 4);
    PutLE(b, 22, height, 4);
    return b;
}

QByteArray GifHeader(quint16 width, quint16 height)
{
    // Six signature bytes and the seven of the logical screen descriptor. The size written here is
    // that of the screen, which can differ from the size of a frame.
    QByteArray b = Padded(QByteArray("GIF89a"), 13);
    PutLE(b, 6, width, 2);
    PutLE(b, 8, height, 2);
    return b;
}

struct HeaderCase {
    const char *name;
    QByteArray bytes;
    TileSetKind kind;
    qint64 width;
    qint64 height;
};

TEST(TileSetHeader, EachKindReadsItsOwnFields)
{
    // The kind decides how the bits are taken: a PNG width of 0xFFFFFFF8 stays a large positive
    // number, while a GIF's 0xFFF8 is read as signed 16 bits and gives -8.
    const HeaderCase cases[] = {
        {"a.png", PngHeader(256, 264), TileSetKind::Png, 256, 264},
        {"CAPS.PNG", PngHeader(16, 8), TileSetKind::Png, 16, 8},
        {"huge.png", PngHeader(0xFFFFFFF8u, 8), TileSetKind::Png, 0xFFFFFFF8ll, 8},
        // Bytes past the end count as 0: the width's low half is missing here.
        {"short.png", PngHeader(0x0102FFFF, 8).left(18), TileSetKind::Png, 0x01020000, 0},
        {"empty.png", QByteArray(), TileSetKind::Png, 0, 0},
        {"a.gif", GifHeader(16, 32), TileSetKind::Gif, 16, 32},
        {"neg.gif", GifHeader(0xFFF8, 8), TileSetKind::Gif, -8, 8},
        {"a.bmp", BitmapHeader(64, 32), TileSetKind::Bitmap, 64, 32},
        // Only the low 16 bits of a width are read. A top-down bitmap's negative height gives the
        // height of its picture; a bottom-up one whose low half looks negative keeps the sign.
        {"topdown.bmp", BitmapHeader(0x00010010, 0xFFFFFFF0u), TileSetKind::Bitmap, 16, 16},
        {"topdown1.bmp", BitmapHeader(8, 0xFFFFFFFFu), TileSetKind::Bitmap, 8, 1},
        {"topdownlow.bmp", BitmapHeader(8, 0xFFFF8000u), TileSetKind::Bitmap, 8, 32768},
        {"bottomup.bmp", BitmapHeader(8, 0x0000FFF8u), TileSetKind::Bitmap, 8, -8},
        {"a.dib", BitmapHeader(8, 24), TileSetKind::Bitmap, 8, 24},
        {"short.bmp", BitmapHeader(8, 24).left(19), TileSetKind::Bitmap, 8, 0},
    };
    QTemporaryDir dir;
    for (const HeaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        EXPECT_EQ(TileSetKindFor(path), c.kind);
        const TileSetSize size = ReadTileSetSize(path, c.kind);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(TileSetHeader, OtherEndingsAreMeasuredByTheirOwnPicture)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(jpeg, "JPG"));
    EXPECT_EQ(TileSetKindFor(jpeg), TileSetKind::Other);
    const TileSetSize size = ReadTileSetSize(jpeg, TileSetKind::Other);
    EXPECT_EQ(size.width, 24);
    EXPECT_EQ(size.height, 16);

    // A file that is not there measures 0 x 0, so a caller cannot tell it from an empty one by its
    // size.
    const TileSetSize missing = ReadTileSetSize(dir.filePath(QStringLiteral("gone.jpg")), TileSetKind::Other);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
}

TEST(TileSetHeader, SizeIsCheckedBeforeTilesAndLimitsAreInclusive)
{
    struct Case {
        qint64 width, height;
        ColourMode mode;
        TileSetCheck expected;
    };
    // Both sides are divided by 8 for the count: 256 x 264 is 32 * 33 = 1056, past 1024, and 128 x
    // 136 is 16 * 17 = 272, past 256. In the last case the pixel product is just under 2^64 and
    // would overflow qint64, while the tile product is just under 2^58 and fits.
    const Case cases[] = {
        {100, 64, ColourMode::Bpp4, TileSetCheck::BadSize},
        {8, 12, ColourMode::Bpp4, TileSetCheck::BadSize},
        {1028, 4096, ColourMode::Bpp4, TileSetCheck::BadSize}, // too many tiles too, size first
        {256, 256, ColourMode::Bpp4, TileSetCheck::Ok},
        {256, 264, ColourMode::Bpp4, TileSetCheck::TooManyTiles},
        {128, 128, ColourMode::Bpp8, TileSetCheck::Ok},
        {128, 136, ColourMode::Bpp8, TileSetCheck::TooManyTiles},
        {0xFFFFFFF8ll, 8, ColourMode::Bpp4, TileSetCheck::TooManyTiles},
        {0xFFFFFFF8ll, 0xFFFFFFF8ll, ColourMode::Bpp8, TileSetCheck::TooManyTiles},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckTileSetSize({c.width, c.height}, c.mode), c.expected) << c.width << "x" << c.height;
}

TEST(TileSetDecode, RefusesPicturesWhoseSizeDiffersFromTheirHeader)
{
    // The limit is one setting for the whole process, so it is noted before the first decode and
    // compared after the last.
    const int limitBefore = QImageReader::allocationLimit();
    QTemporaryDir dir;
    const QString bmp = dir.filePath(QStringLiteral("t.bmp"));
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(image.save(bmp, "BMP"));
    const QString dib = dir.filePath(QStringLiteral("t.dib"));
    ASSERT_TRUE(QFile::copy(bmp, dib));

    for (const QString &path : {bmp, dib}) {
        const QImage decoded = DecodeTileSetImage(path, TileSetKind::Bitmap, {16, 8});
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded.pixel(15, 7), qRgb(1, 2, 3));
    }
    EXPECT_TRUE(DecodeTileSetImage(bmp, TileSetKind::Bitmap, {16, 16}).isNull());
    // 65552 has the same low 16 bits as 16, so the refusal depends on comparing sizes in full; cut
    // to 16 bits the two would look equal.
    EXPECT_TRUE(DecodeTileSetImage(bmp, TileSetKind::Bitmap, {65536 + 16, 8}).isNull());
    EXPECT_TRUE(DecodeTileSetImage(dir.filePath(QStringLiteral("gone.bmp")), TileSetKind::Bitmap, {16, 8}).isNull());

    // A GIF gives its first frame.
    const QString gif = dir.filePath(QStringLiteral("t.gif"));
    ASSERT_TRUE(WriteFile(gif, GifImage(16, 8, [](int x, int y) { return x + 16 * y; })));
    const QImage fromGif = DecodeTileSetImage(gif, TileSetKind::Gif, {16, 8});
    ASSERT_FALSE(fromGif.isNull());
    // Pixel (3, 2) was drawn with number 3 + 16 * 2 = 35, which finds a wrong row length as well
    // as a wrong colour.
    EXPECT_EQ(fromGif.pixel(3, 2), GifColour(35));

    // A logical screen of 65535 x 65535 reads as -1 x -1 and is refused, not decoded.
    QByteArray huge = GifImage(8, 8, [](int, int) { return 1; });
    PutLE(huge, 6, 0xFFFF, 2);
    PutLE(huge, 8, 0xFFFF, 2);
    ASSERT_TRUE(WriteFile(gif, huge));
    const TileSetSize hugeSize = ReadTileSetSize(gif, TileSetKind::Gif);
    EXPECT_EQ(hugeSize.width, -1);
    EXPECT_TRUE(DecodeTileSetImage(gif, TileSetKind::Gif, hugeSize).isNull());

    // Qt's allocation limit is lowered for the tile set only, never for the rest of the program.
    EXPECT_EQ(QImageReader::allocationLimit(), limitBefore);
}

TEST(TileSetDecode, TheLargestTileSetOfEachKindDecodes)
{
    // 1024 tiles: whatever Qt's readers may allocate must leave room for them.
    QTemporaryDir dir;
    const auto colour = [](int x, int y) { return qRgb(x & 0xFF, y & 0xFF, 9); };
    const QString bmp = dir.filePath(QStringLiteral("big.bmp"));
    // 512 x 128 gives 64 * 16 tiles and 256 x 256 gives 32 * 32, both exactly 1024, so the check
    // must let them through at the limit.
    ASSERT_TRUE(WriteFile(bmp, Bitmap24(512, 128, false, colour)));
    const QString gif = dir.filePath(QStringLiteral("big.gif"));
    ASSERT_TRUE(WriteFile(gif, GifImage(256, 256, [](int x, int y) { return x ^ y; })));
    const QString png = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(QImage(256, 256, QImage::Format_ARGB32).save(png, "PNG"));
    for (const QString &path : {bmp, gif, png}) {
        const TileSetKind kind = TileSetKindFor(path);
        const TileSetSize size = ReadTileSetSize(path, kind);
        ASSERT_EQ(CheckTileSetSize(size, ColourMode::Bpp4), TileSetCheck::Ok) << path.toStdString();
        EXPECT_FALSE(DecodeTileSetImage(path, kind, size).isNull()) << path.toStdString();
    }
}

TEST(TileSetDecode, TopDownBitmapsDecodeTheRightWayUp)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("topdown.bmp"));
    ASSERT_TRUE(WriteFile(path, Bitmap24(16, 8, true, [](int x, int y) { return qRgb(x, y, 7); })));
    const TileSetSize size = ReadTileSetSize(path, TileSetKind::Bitmap);
    EXPECT_EQ(size.height, 8);
    const QImage decoded = DecodeTileSetImage(path, TileSetKind::Bitmap, size);
    ASSERT_FALSE(decoded.isNull());
    // Green carries the row and blue is fixed, so a picture left upside down would show green 7
    // here instead of 0.
    EXPECT_EQ(decoded.pixel(0, 0), qRgb(0, 0, 7));
    EXPECT_EQ(decoded.pixel(15, 7), qRgb(15, 7, 7));
}

} // namespace
