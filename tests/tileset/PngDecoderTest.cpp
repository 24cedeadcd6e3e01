/*
 * Checks the PNG decoder against Qt's reading of the PngSuite files, against pictures whose pixels
 * are known, and against damaged or crafted files it must refuse. A decoded picture is RGB32 with
 * every stored word opaque, or ARGB32 where alpha is asked for, and a refusal is a null image.
 * Comparisons of the opaque pictures mostly read the stored words, since QImage::pixel would hide
 * a wrong top byte. The suite tests skip themselves when the folder is absent, and then only the
 * pictures made here are tested.
 */
#include "tileset/PngDecoder.h"
#include "support/ImageBytes.h"
#include "support/PngBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

#include <limits>

using testsupport::PngChunk;
using testsupport::SavedImage;
using testsupport::PngClaimingChunk;

namespace {

constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// An 8-bit RGB PNG whose header claims width x height, with an all-zero image stream of rawBytes
// bytes (the filter bytes included).
QByteArray CraftedPng(quint32 width, quint32 height, int rawBytes)
{
    // The three bytes left at zero after the colour type mean deflate, the standard filters and no
    // interlacing. Width and height are written as given, so the header can claim any size
    // whatever the stream holds.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // truecolour
    const QByteArray raw(rawBytes, '\0');
    // compress needs room for its worst case, which for short input is more than the input itself.
    // It replaces packedSize by the length really used, and the array is then cut to that.
    QByteArray packed(int(compressBound(uLong(raw.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef *>(raw.constData()), uLong(raw.size()));
    packed.truncate(int(packedSize));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", packed)
        + PngChunk("IEND", {});
}

// The peak of the process's address space in kB, from /proc (0 where there is none).
qint64 PeakVirtualKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The line reads like "VmPeak:   123456 kB": the 7 characters of the label go, then the
    // blanks, and the first word left is the number.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmPeak:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong();
    return 0;
}

quint32 Raw(const QImage &image, int x, int y)
{
    return reinterpret_cast<const quint32 *>(image.constScanLine(y))[x];
}

// Rounds to the nearest of 255 steps, 32767 being half the divisor. 0x00FF gives (65025 + 32767) /
// 65535 = 1, where taking the high byte would give 0. The largest sum, for 0xFFFF, is far below 32
// bits.
quint32 To8Bits(quint32 v16)
{
    return (v16 * 255 + 32767) / 65535;
}

// Describes the first pixel where the decoded image's stored word differs from expected's colour
// with alpha 0xFF.
std::string FirstDifference(const QImage &decoded, const QImage &expected)
{
    // Walks expected's size and reads decoded without bounds checks, so decoded must not be
    // smaller. An empty string means no difference, which lets a failed comparison print the
    // pixel.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const quint32 want = 0xFF000000u | expected.pixel(x, y);
            if (Raw(decoded, x, y) != want)
                return QStringLiteral("(%1,%2): got %3, want %4")
                    .arg(x)
                    .arg(y)
                    .arg(Raw(decoded, x, y), 8, 16, QLatin1Char('0'))
                    .arg(want, 8, 16, QLatin1Char('0'))
                    .toStdString();
        }
    return {};
}

// The file without its tRNS chunk.
QByteArray WithoutTransparency(const QByteArray &file)
{
    // The 8-byte signature is not a chunk and is kept as it is.
    QByteArray kept = file.left(8);
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const qsizetype length = qFromBigEndian<quint32>(file.constData() + at);
        // A chunk is a length, a type, the data and a checksum, 12 bytes around the data. IHDR
        // with its 13 bytes spans 25, so the second chunk starts at 33. Each chunk keeps its own
        // checksum, so dropping one leaves the others valid.
        if (file.mid(at + 4, 4) != "tRNS")
            kept += file.mid(at, 12 + length);
        at += 12 + length;
    }
    return kept;
}

// Red reaches 216 and green 240, so neither overflows, and no two pixels are alike: a shifted or
// swapped row or column shows.
QImage SmallPicture()
{
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 36, y * 60, (x * 7 + y * 13) & 0xFF));
    return image;
}

QDir SuiteDir()
{
    return QDir(QStringLiteral(ORVEL_FIXTURES_DIR "/pngsuite"));
}

QStringList SuiteFiles(bool corrupt)
{
    QStringList picked;
    // Names starting with x are the corrupt files, so comparing that test with the argument picks
    // either group.
    for (const QString &name : SuiteDir().entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        if (name.startsWith(QLatin1Char('x')) == corrupt)
            picked << name;
    return picked;
}

TEST(PngSuite, EveryValidFileKeepsItsStoredColours)
{
    if (!SuiteDir().exists())
        GTEST_SKIP() << "no PngSuite at " << ORVEL_FIXTURES_DIR;
    const QStringList files = SuiteFiles(false);
    ASSERT_FALSE(files.isEmpty());
    int withAlpha = 0;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = SuiteDir().filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Qt is the reference, reading the file without its tRNS chunk: tRNS only marks pixels
        // transparent, and for grey and truecolour files Qt does not keep the stored colour of the
        // pixels it makes transparent (it zeroes them, and in 16-bit ones gets some pixels wrong).
        const QImage qt = QImage::fromData(WithoutTransparency(file.readAll()));
        ASSERT_FALSE(qt.isNull());
        const QImage decoded = DecodePngFile(path, kNoLimit);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        // Fatal, because the comparison below reads the decoded picture over the whole of Qt's
        // size.
        ASSERT_EQ(decoded.size(), qt.size());
        // The alpha channel must be dropped, not blended: read un-premultiplied, Qt's colour
        // channels are the stored colours.
        withAlpha += qt.hasAlphaChannel();
        const QImage expected =
            qt.convertToFormat(qt.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        EXPECT_EQ(FirstDifference(decoded, expected), "");
    }
    // Shows that some file did have an alpha channel; otherwise dropping it would not have been
    // tested.
    EXPECT_GT(withAlpha, 0);
}

TEST(PngSuite, WithAlphaKeptEveryFileHasItsStoredColoursAndQtsAlpha)
{
    if (!SuiteDir().exists())
        GTEST_SKIP() << "no PngSuite at " << ORVEL_FIXTURES_DIR;
    int transparent = 0;
    for (const QString &name : SuiteFiles(false)) {
        SCOPED_TRACE(name.toStdString());
        const QString path = SuiteDir().filePath(name);
        // The colours are compared with the opaque decoding, which the test above checks against
        // Qt, and only the alpha with Qt's, as Qt does not keep every transparent pixel's colour.
        const QImage stored = DecodePngFile(path, kNoLimit);
        const DecodedPicture kept = DecodePngPictureWithAlphaFile(path, kNoLimit);
        ASSERT_EQ(kept.picture.format(), QImage::Format_ARGB32);
        ASSERT_EQ(kept.picture.size(), stored.size());
        // Asking for alpha must not change whether a file has colour numbers.
        EXPECT_EQ(kept.numbers.isEmpty(), DecodePngPictureFile(path, kNoLimit).numbers.isEmpty());
        // Qt makes tRNS and the alpha channel into alpha as the PNG standard has it, except for
        // 16-bit truecolour, whose transparent colour it matches after reducing pixels to 8 bits:
        // more pixels than the one colour turn transparent there.
        if (name.contains(QLatin1String("2c16")) && name.startsWith(QLatin1Char('t')))
            continue;
        const QImage qt = QImage(path).convertToFormat(QImage::Format_ARGB32);
        int wrong = 0;
        for (int y = 0; y < stored.height(); ++y)
            for (int x = 0; x < stored.width(); ++x) {
                const QRgb pixel = kept.picture.pixel(x, y);
                // The top byte is masked off on both sides, because stored is opaque throughout. A
                // pixel wrong in both colour and alpha counts once.
                wrong += (pixel & 0xFFFFFFu) != (stored.pixel(x, y) & 0xFFFFFFu) || qAlpha(pixel) != qAlpha(qt.pixel(x, y));
                transparent += qAlpha(pixel) == 0;
            }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_GT(transparent, 0);
}

TEST(PngSuite, EveryCorruptFileIsRefused)
{
    if (!SuiteDir().exists())
        GTEST_SKIP() << "no PngSuite at " << ORVEL_FIXTURES_DIR;
    const QStringList files = SuiteFiles(true);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files)
        EXPECT_TRUE(DecodePngFile(SuiteDir().filePath(name), kNoLimit).isNull()) << name.toStdString();
}

TEST(PngMemory, TransparentPixelsKeepTheirColour)
{
    QImage source(4, 1, QImage::Format_ARGB32);
    // Alpha 0, 128, 1 and 255. The first must come out as 0xFF123456; a decoder that multiplied
    // colours by alpha on the way would turn it black.
    const QRgb pixels[] = {0x00123456, 0x80FF0000, 0x0100FF7F, 0xFFABCDEF};
    for (int x = 0; x < 4; ++x)
        source.setPixel(x, 0, pixels[x]);
    const QImage decoded = DecodePng(SavedImage(source, "PNG"), kNoLimit);
    ASSERT_FALSE(decoded.isNull());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Raw(decoded, x, 0), 0xFF000000u | pixels[x]) << x;
}

TEST(PngMemory, SixteenBitChannelsRoundToNearest)
{
    // Every 16-bit value once in each channel, and as grey.
    QImage colour(256, 256, QImage::Format_RGBX64);
    QImage grey(256, 256, QImage::Format_Grayscale16);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The 256 x 256 positions number all 65536 values. Inverting the bits and the
            // exclusive or both map different values to different values, so green and blue also
            // see each once. The casts are needed because ~v is an int.
            const quint16 v = quint16(y * 256 + x);
            reinterpret_cast<QRgba64 *>(colour.scanLine(y))[x] =
                QRgba64::fromRgba64(v, quint16(~v), quint16(v ^ 0x5A5A), 0xFFFF);
            reinterpret_cast<quint16 *>(grey.scanLine(y))[x] = v;
        }
    const QImage decodedColour = DecodePng(SavedImage(colour, "PNG"), kNoLimit);
    const QImage decodedGrey = DecodePng(SavedImage(grey, "PNG"), kNoLimit);
    ASSERT_FALSE(decodedColour.isNull());
    ASSERT_FALSE(decodedGrey.isNull());
    int wrong = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const quint16 v = quint16(y * 256 + x);
            const quint32 wantColour =
                0xFF000000u | To8Bits(v) << 16 | To8Bits(quint16(~v)) << 8 | To8Bits(quint16(v ^ 0x5A5A));
            // Multiplying by 0x010101 copies the one rounded value into red, green and blue.
            const quint32 wantGrey = 0xFF000000u | To8Bits(v) * 0x010101u;
            // The count is shared by the colour and grey checks, so five reports come from both
            // together, while the total below still fails for every wrong pixel.
            if (Raw(decodedColour, x, y) != wantColour && wrong++ < 5)
                ADD_FAILURE() << "colour " << v << ": " << std::hex << Raw(decodedColour, x, y);
            if (Raw(decodedGrey, x, y) != wantGrey && wrong++ < 5)
                ADD_FAILURE() << "grey " << v << ": " << std::hex << Raw(decodedGrey, x, y);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(PngMemory, RefusesBrokenAndOversizedData)
{
    const QByteArray valid = SavedImage(SmallPicture(), "PNG");
    const qint64 pixels = 7 * 5;
    // A crafted 4 x 2 picture needs 2 rows of 1 filter byte and 12 colour bytes, 26 in all, and
    // the short one has 13. The product of 0x7FFFFFFF with itself fits in 64 bits and is below
    // kNoLimit, so the pixel limit alone does not refuse that one.
    const struct {
        const char *label;
        QByteArray bytes;
        qint64 maxPixels;
        bool decodes;
    } cases[] = {
        {"empty", {}, kNoLimit, false},
        {"first half of a file", valid.left(valid.size() / 2), kNoLimit, false},
        {"last byte missing", valid.chopped(1), kNoLimit, false},
        {"one pixel over the limit", valid, pixels - 1, false},
        {"exactly at the limit", valid, pixels, true},
        {"crafted 4 x 2", CraftedPng(4, 2, 2 * (1 + 4 * 3)), kNoLimit, true},
        {"crafted 4 x 2, stream one row short", CraftedPng(4, 2, 1 + 4 * 3), kNoLimit, false},
        {"crafted 0 x 8", CraftedPng(0, 8, 8), kNoLimit, false},
        {"crafted 0xFFFFFFF8 x 8", CraftedPng(0xFFFFFFF8u, 8, 64), kNoLimit, false},
        // 65536 * 65536 is zero in 32-bit arithmetic.
        {"crafted 65536 x 65536", CraftedPng(65536, 65536, 64), qint64(1) << 20, false},
        {"crafted 0x7FFFFFFF x 0x7FFFFFFF", CraftedPng(0x7FFFFFFFu, 0x7FFFFFFFu, 64), kNoLimit, false},
    };
    for (const auto &c : cases) {
        const QImage decoded = DecodePng(c.bytes, c.maxPixels);
        EXPECT_EQ(!decoded.isNull(), c.decodes) << c.label;
    }
    EXPECT_EQ(FirstDifference(DecodePng(valid, pixels), SmallPicture()), "");
}

TEST(PngMemory, ClaimedChunkLengthsAreNeverAllocated)
{
    if (PeakVirtualKb() == 0)
        GTEST_SKIP() << "no /proc/self/status to read the peak address space from";
    // libpng allocates these chunks' whole stated length before reading their data; the peak
    // address space catches the allocation even where the memory is never touched (eXIf).
    const char *types[] = {"tEXt", "zTXt", "iTXt", "sPLT", "sCAL", "pCAL", "eXIf", "iCCP", "bKGD", "quUX"};
    // The peak never falls, so one reading before the loop and one after catch an allocation even
    // when it was freed at once.
    const qint64 before = PeakVirtualKb();
    for (const char *type : types) {
        const QByteArray file = PngClaimingChunk(type);
        // Signature 8, IHDR 25 and the length and type of one more chunk 8 make 41, so none of the
        // data claimed by that chunk is in the file.
        ASSERT_EQ(file.size(), 41);
        EXPECT_TRUE(DecodePng(file, kNoLimit).isNull()) << type;
    }
    // The figures are in kB, so this allows 256 MB of growth for ordinary work.
    EXPECT_LT(PeakVirtualKb() - before, 256 * 1024);
}

TEST(PngFile, ReadsAFileAndRefusesAMissingOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tiles.png"));
    ASSERT_TRUE(SmallPicture().save(path, "PNG"));
    const QImage decoded = DecodePngFile(path, kNoLimit);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(FirstDifference(decoded, SmallPicture()), "");
    // A file that cannot be opened gives a null image, the same answer as one that cannot be
    // decoded.
    EXPECT_TRUE(DecodePngFile(dir.filePath(QStringLiteral("missing.png")), kNoLimit).isNull());
}

} // namespace
