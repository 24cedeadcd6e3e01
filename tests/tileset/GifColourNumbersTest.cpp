// GIF colour numbers: the LZW data of the first image, checked against the numbers written and
// against the colours Qt's own reader decodes from the same file.
#include "support/GifBytes.h"
#include "tileset/GifColourNumbers.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace testsupport;

namespace {

// No picture has more pixels than this, so tests that pass it never meet the decoder's pixel
// limit.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

using IndexOf = std::function<int(int, int)>;

// Gives a number from 0 to 255 that depends on the coordinates alone, because it is asked for once
// when the file is written and again when the pixels are compared.
int Noise(int x, int y)
{
    std::uint32_t v = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    // A product carries bits only upwards, so the high bits are folded down before the last
    // multiplication, whose top byte is the result.
    v ^= v >> 13;
    return int((v * 0xC2B2AE3Du) >> 24);
}

// A graphic control extension and a comment, blocks Qt and the reader must step over.
QByteArray Extensions()
{
    // The comment's text comes in sub-blocks of 3 and 2 bytes, closed by a zero length. A reader
    // that skips one sub-block and then expects a new block lands on the 2 and loses its place.
    return Bytes({0x21, 0xF9, 4, 0, 0, 0, 0, 0}) + Bytes({0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});
}

TEST(GifColourNumbers, AgreeWithTheNumbersWrittenAndQtsColours)
{
    // Interlaced pictures store their rows in four passes, starting at rows 0, 4, 2 and 1. The one
    // of 8 rows comes as 0, 4, 2, 6, 1, 3, 5, 7, so rows left in file order give wrong numbers.
    const struct {
        const char *label;
        int width;
        int height;
        IndexOf index;
        GifLayout layout;
    } cases[] = {
        {"two colours", 16, 8, [](int x, int y) { return (x ^ y) & 1; }, {.tableBits = 1}},
        {"four colours", 8, 8, [](int x, int y) { return (x + y) % 4; }, {.tableBits = 2}},
        {"sixteen colours, long runs", 64, 32, [](int x, int y) { return (x / 8 + y / 4) % 16; }, {.tableBits = 4}},
        {"noise, table cleared when full", 128, 128, Noise, {}},
        {"noise, full table kept", 128, 128, Noise, {.clearWhenFull = false}},
        {"gradient, codes widen to 12 bits", 256, 256, [](int x, int y) { return (x / 3 + y) & 0xFF; }, {}},
        {"interlaced", 24, 40, [](int x, int y) { return (x * 7 + y * 3) & 0xFF; }, {.interlaced = true}},
        {"interlaced, 8 rows", 8, 8, [](int x, int y) { return x + 8 * y; }, {.interlaced = true}},
        {"local table", 16, 16, [](int x, int y) { return (x * y) & 0x3F; }, {.tableBits = 6, .localTable = true}},
        {"extensions first", 16, 8, Noise, {.beforeImage = Extensions()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray gif = LzwGif(c.width, c.height, c.index, c.layout);
        const ColourNumbers numbers = DecodeGifColourNumbers(gif, kNoLimit);
        ASSERT_FALSE(numbers.isEmpty());
        // Size and table length are fatal checks because the pixel loop reads scan lines and looks
        // up the table by what the decoder returned.
        ASSERT_EQ(numbers.numbers.size(), QSize(c.width, c.height));
        ASSERT_EQ(numbers.table.size(), 1 << c.layout.tableBits);
        for (int i = 0; i < numbers.table.size(); ++i)
            ASSERT_EQ(numbers.table[i], GifColour(i)) << i;
        const QImage qt = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(qt.size(), QSize(c.width, c.height));
        // Every wrong pixel is counted but only the first five are reported, so a decoder that
        // loses its place does not print thousands of lines.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int n = numbers.numbers.constScanLine(y)[x];
                const int want = c.index(x, y) & ((1 << c.layout.tableBits) - 1);
                if ((n != want || numbers.table[n] != qt.pixel(x, y)) && wrong++ < 5)
                    ADD_FAILURE() << "(" << x << "," << y << "): " << n << ", want " << want;
            }
    }
}

// Passes that start below the last row are skipped. (Qt draws such a picture's last pass over the
// wrong row, so the numbers are compared with those written alone.)
TEST(GifColourNumbers, InterlacedPicturesOfFewRows)
{
    // With 1 row only the first pass has data, with 2 rows the passes from 0 and 1, with 3 or 4
    // also the one from 2, and with 5 all of them.
    for (int height = 1; height <= 5; ++height) {
        const auto index = [](int x, int y) { return x + 8 * y; };
        const ColourNumbers numbers = DecodeGifColourNumbers(LzwGif(8, height, index, {.interlaced = true}), kNoLimit);
        ASSERT_FALSE(numbers.isEmpty()) << height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(numbers.numbers.constScanLine(y)[x], index(x, y)) << height << " rows, (" << x << "," << y << ")";
    }
}

TEST(GifColourNumbers, LiteralCodesAfterClearCodesAreRead)
{
    // The numbers run up to 15 * 16 + 7 = 247 and no two pixels share one, so a code lost or read
    // twice shows at once.
    const QByteArray gif = GifImage(16, 8, [](int x, int y) { return x * 16 + y; });
    const ColourNumbers numbers = DecodeGifColourNumbers(gif, kNoLimit);
    ASSERT_FALSE(numbers.isEmpty());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(numbers.numbers.constScanLine(y)[x], x * 16 + y);
}

TEST(GifColourNumbers, RefusesWhatItCannotNumberWhole)
{
    const auto index = [](int x, int y) { return (x + y) & 0xFF; };
    const QByteArray good = LzwGif(16, 8, index);
    // The position of the minimum code size: header, global table, descriptor.
    const int codeSizeAt = 13 + 3 * 256 + 10;
    // The edits below overwrite bytes by position; this stops the test if the layout of the
    // written file no longer matches 13 + 768 + 10 = 791.
    ASSERT_EQ(good[codeSizeAt], 8);
    QByteArray badCodeSize = good;
    badCodeSize[codeSizeAt] = 9;
    // The 768 table bytes go and the flags at byte 10 are cleared together, so the descriptor
    // still follows directly and the missing table is the one thing wrong.
    QByteArray noTable = good.left(13) + good.mid(13 + 3 * 256);
    noTable[10] = 0;
    // A first code after the clear code that names a table entry not yet made.
    QByteArray early = good.left(codeSizeAt + 1) + Bytes({2, 0x00, 0x05, 0, ';'});
    const struct {
        const char *label;
        QByteArray bytes;
        qint64 maxPixels;
    } cases[] = {
        {"empty", {}, kNoLimit},
        {"not a GIF", QByteArray("GIF90a") + good.mid(6), kNoLimit},
        {"placed inside a larger screen", LzwGif(8, 8, index, {.left = 8, .screenWidth = 16, .screenHeight = 8}), kNoLimit},
        {"smaller than its screen", LzwGif(8, 8, index, {.screenWidth = 8, .screenHeight = 16}), kNoLimit},
        {"one pixel over the limit", good, 16 * 8 - 1},
        {"data ends before the last pixel", good.left(good.size() - 12), kNoLimit},
        {"no image", good.left(13 + 3 * 256) + ';', kNoLimit},
        {"no table", noTable, kNoLimit},
        {"code size past 8 bits", badCodeSize, kNoLimit},
        {"code naming an entry not yet made", early, kNoLimit},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(DecodeGifColourNumbers(c.bytes, c.maxPixels).isEmpty()) << c.label;
    // 128 pixels pass a limit of 128, so the limit is inclusive. It also shows that the file most
    // cases are made from is itself readable.
    EXPECT_FALSE(DecodeGifColourNumbers(good, 16 * 8).isEmpty());
}

TEST(GifColourNumbers, TableIsTheFirstImagesOrTheGlobalOne)
{
    const auto index = [](int x, int) { return x; };
    const auto table = [](const QByteArray &bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return ReadGifColourTable(buffer);
    };
    const QByteArray global = LzwGif(8, 8, index, {.tableBits = 3});
    const QList<QRgb> eight = {GifColour(0), GifColour(1), GifColour(2), GifColour(3),
                               GifColour(4), GifColour(5), GifColour(6), GifColour(7)};
    EXPECT_EQ(table(global), eight);
    EXPECT_EQ(table(LzwGif(8, 8, index, {.tableBits = 3, .localTable = true})), eight);
    // Without an image the global table is the picture's.
    EXPECT_EQ(table(global.left(13 + 3 * 8) + ';'), eight);
    // The local table leaves no global one, so the descriptor starts at byte 13 and its flags are
    // its tenth byte. With them cleared neither table exists, which is nullopt and not an empty
    // list.
    QByteArray none = LzwGif(8, 8, index, {.tableBits = 3, .localTable = true});
    none[13 + 9] = 0; // the image's table flag
    EXPECT_EQ(table(none.left(13 + 10)), std::nullopt);
}

} // namespace
