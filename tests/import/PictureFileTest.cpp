// Reading a picture to import: the tile set reader's kinds and refusals, up to 4096 tiles, with
// the picture's alpha kept.
#include "import/PictureFile.h"

#include "support/GifBytes.h"
#include "support/ImageBytes.h"
#include "support/PngBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

TEST(PictureFile, SidesAreMultiplesOfEightAtLeast64AndTheTilesAtMost4096)
{
    struct Case {
        int width;
        int height;
        PictureVerdict verdict;
    };
    // The limit is met exactly by 512 x 512 (64 x 64 tiles) and 4096 x 64 (512 x 8), both 4096.
    // One step more is refused: 520 x 512 gives 65 x 64 = 4160 and 64 x 4104 gives 8 x 513 = 4104.
    // A side of 56 is a multiple of 8 but too short; 68 is long enough but no multiple.
    const Case cases[] = {
        {64, 64, PictureVerdict::Read},           {56, 64, PictureVerdict::BadSize},
        {64, 56, PictureVerdict::BadSize},        {68, 64, PictureVerdict::BadSize},
        {64, 60, PictureVerdict::BadSize},        {512, 512, PictureVerdict::Read},
        {4096, 64, PictureVerdict::Read},         {520, 512, PictureVerdict::TooManyTiles},
        {64, 4104, PictureVerdict::TooManyTiles},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(c.width).arg(c.height));
        QImage picture(c.width, c.height, QImage::Format_RGB32);
        picture.fill(0xFF336699u);
        ASSERT_TRUE(picture.save(path));
        const PictureRead read = ReadPictureFile(path);
        EXPECT_EQ(read.verdict, c.verdict);
        // The size is reported for refused pictures too, while the pixels are null unless the
        // verdict is Read.
        EXPECT_EQ(read.size.width, c.width);
        EXPECT_EQ(read.size.height, c.height);
        EXPECT_EQ(read.picture.pixels.isNull(), c.verdict != PictureVerdict::Read);
    }
    // Sides far past any picture, counted without overflow.
    EXPECT_EQ(CheckPictureSize(qint64(1) << 31, qint64(1) << 31), PictureSizeCheck::TooManyTiles);
    // -64 is a multiple of 8, so it is the minimum side that must catch it.
    EXPECT_EQ(CheckPictureSize(-64, 64), PictureSizeCheck::BadSize);
}

TEST(PictureFile, RefusesWhatIsNoPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    // A PNG whose header promises 64 x 64 pixels and whose data ends there.
    const QByteArray whole = PalettePng(8, 64, 64, {qRgb(1, 2, 3)}, [](int, int) { return 0; });
    // The signature takes 8 bytes and the header chunk 25, so 40 bytes keep the header whole and
    // end inside the next chunk. The size can be read, the pixels cannot.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("cut.png")), whole.left(40)));
    // A folder gets a verdict of its own, even with a picture's extension; a missing file shares
    // Unreadable with a damaged one.
    EXPECT_EQ(ReadPictureFile(dir.filePath(QStringLiteral("folder.png"))).verdict, PictureVerdict::NotRegularFile);
    EXPECT_EQ(ReadPictureFile(dir.filePath(QStringLiteral("cut.png"))).verdict, PictureVerdict::Unreadable);
    EXPECT_EQ(ReadPictureFile(dir.filePath(QStringLiteral("none.png"))).verdict, PictureVerdict::Unreadable);
}

TEST(PictureFile, KeepsAlphaAndAnIndexedPicturesNumbers)
{
    QTemporaryDir dir;
    // An RGBA PNG, half of it transparent.
    QImage rgba(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rgba.setPixel(x, y, x < 32 ? 0x00123456u : 0xFF654321u);
    ASSERT_TRUE(rgba.save(dir.filePath(QStringLiteral("rgba.png"))));
    // A palette PNG whose entry 1 tRNS makes transparent.
    const QList<QRgb> table{qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)};
    // The length 2 is given because the zero byte would otherwise end the string. Entry 2 has no
    // tRNS byte and so stays opaque, which the cases below rely on.
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("palette.png")),
                          PalettePng(4, 64, 64, table, [](int x, int) { return x % 3; }, QByteArray("\xff\x00", 2))));
    // A GIF whose colour 2 its graphic control block makes transparent.
    GifLayout layout;
    // The pixels use numbers 0 to 3, which take two bits.
    layout.tableBits = 2;
    layout.beforeImage = Bytes({0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x02, 0x00});
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("clear.gif")), LzwGif(64, 64, [](int x, int) { return x % 4; }, layout)));

    struct Case {
        const char *file;
        QPoint clear;  // a transparent pixel
        QPoint opaque; // an opaque one
        int opaqueNumber; // its number; -1: not indexed
    };
    // The points follow from the patterns above: in palette.png x % 3 makes x = 1 the clear entry
    // and x = 2 number 2; in clear.gif x % 4 makes x = 2 clear and x = 3 number 3; in rgba.png the
    // clear half ends at x = 31.
    const Case cases[] = {
        {"rgba.png", {3, 9}, {40, 2}, -1},
        {"palette.png", {1, 5}, {2, 5}, 2},
        {"clear.gif", {2, 0}, {3, 7}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const PictureRead read = ReadPictureFile(dir.filePath(QLatin1String(c.file)));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(qAlpha(read.picture.pixels.pixel(c.clear)), 0);
        EXPECT_EQ(qAlpha(read.picture.pixels.pixel(c.opaque)), 255);
        EXPECT_EQ(read.picture.isIndexed(), c.opaqueNumber >= 0);
        // A picture that is not indexed has no number to look up.
        if (c.opaqueNumber >= 0) {
            EXPECT_EQ(read.picture.numbers.numbers.pixelIndex(c.opaque), c.opaqueNumber);
        }
    }
    const PictureRead palette = ReadPictureFile(dir.filePath(QStringLiteral("palette.png")));
    EXPECT_EQ(palette.picture.pixels.pixel(2, 0), qRgb(70, 80, 90));
    // The table comes back as it was given, with entry 1 still opaque: the transparency shows in
    // the pixels, not in the table.
    EXPECT_EQ(palette.picture.numbers.table, table);
}

} // namespace
