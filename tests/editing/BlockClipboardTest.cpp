// A block's two clipboard forms: the exact bytes and text written, both read back whole, and
// whatever else may lie on a clipboard refused for the reason it fails.
#include "editing/BlockClipboard.h"

#include "EditingMaps.h"
#include "mapdata/KeepRatioSizes.h"
#include "mapdata/MapLimits.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace editingtests;

namespace {

// Builds the five bytes before the entries: width and height low byte first, then the bytes per
// entry. Header(3, 2, 2) is 03 00 02 00 02. The sides may be up to 65535 and are not checked, so
// that the tests can make headers that must be refused.
QByteArray Header(int width, int height, int bytesPerEntry)
{
    QByteArray h;
    h.append(char(width & 0xFF)).append(char(width >> 8)).append(char(height & 0xFF)).append(char(height >> 8));
    h.append(char(bytesPerEntry));
    return h;
}

TEST(BlockClipboard, WritesTheBinaryAndTextFormsOfBothEntrySizes)
{
    // The two forms order an entry's bytes differently: 0xABCD is CD AB in the binary and ABCD in
    // the text. Entries such as 0x0000 and 0x0C01 show that leading zeros are written.
    const MapBlock sixteen = BlockOf(3, 2, ColourMode::Bpp4, {0x1234, 0xABCD, 0x0000, 0xF00F, 0x0C01, 0x03FF});
    EXPECT_EQ(WriteBlockBinary(sixteen),
              QByteArray::fromHex("0300" "0200" "02" "3412" "CDAB" "0000" "0FF0" "010C" "FF03"));
    EXPECT_EQ(WriteBlockText(sixteen), QStringLiteral("1234 ABCD 0000\nF00F 0C01 03FF"));

    // In 8BPP an entry is one byte and two digits, and the header's fifth byte is 1.
    const MapBlock bytes = BlockOf(2, 2, ColourMode::Bpp8, {0x05, 0xC8, 0x00, 0xFF});
    EXPECT_EQ(WriteBlockBinary(bytes), QByteArray::fromHex("0200" "0200" "01" "05C800FF"));
    EXPECT_EQ(WriteBlockText(bytes), QStringLiteral("05 C8\n00 FF"));

    // The bytes and text were fixed above, so this shows that the readers recover the sides and
    // the entry size as well as the values.
    for (const MapBlock &block : {sixteen, bytes}) {
        const BlockRead binary = ReadBlockBinary(WriteBlockBinary(block));
        ASSERT_TRUE(binary.ok());
        EXPECT_EQ(binary.block, block);
        const BlockRead text = ReadBlockText(WriteBlockText(block));
        ASSERT_TRUE(text.ok());
        EXPECT_EQ(text.block, block);
    }
    // A block no map could hold has no form to write.
    EXPECT_TRUE(WriteBlockBinary(MapBlock{}).isEmpty());
    // The sides call for two entries and only one is given, so the block does not fit its own
    // size.
    EXPECT_TRUE(WriteBlockText(BlockOf(2, 1, ColourMode::Bpp4, {1})).isEmpty());
}

TEST(BlockClipboard, ReadsTextAsOtherProgramsLineAndSpaceIt)
{
    // Each text below is this same block: small letters, CR LF, tabs, spaces around a row and
    // empty lines at the end change nothing. An empty line between rows is another matter and is
    // refused further down.
    const MapBlock block = BlockOf(2, 2, ColourMode::Bpp4, {0xABCD, 0x0001, 0x0C00, 0xFFFF});
    for (const char *text : {"ABCD 0001\n0C00 FFFF", "abcd 0001\r\n0c00 ffff\r\n", "  ABCD\t\t0001 \n0C00   FFFF\n\n",
                             "ABCD 0001\n0C00 FFFF\r\n\r\n"}) {
        SCOPED_TRACE(text);
        const BlockRead read = ReadBlockText(QString::fromLatin1(text));
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.block, block);
    }
}

TEST(BlockClipboard, RefusesMalformedBinaryForItsReason)
{
    const QByteArray twoByTwo = Header(2, 2, 2) + QByteArray(8, '\x11');
    // Checks the starting point, so that the rows made by taking a byte off or adding one are
    // refused for that byte alone.
    ASSERT_TRUE(ReadBlockBinary(twoByTwo).ok());
    // The order of the checks matters here. A bare header with a width of 65535 has to give Side
    // and not MissingEntries, and entries of 0 bytes give EntrySize although no entries follow.
    // 512 x 511 has allowed sides but 261,632 cells, more than the 261,121 of 511 x 511.
    struct Row {
        const char *what;
        QByteArray data;
        BlockRefusal refusal;
    } rows[] = {
        {"nothing", QByteArray(), BlockRefusal::Short},
        {"a header cut short", Header(2, 2, 2).left(4), BlockRefusal::Short},
        {"the header alone", Header(2, 2, 2), BlockRefusal::MissingEntries},
        {"one byte missing", twoByTwo.chopped(1), BlockRefusal::MissingEntries},
        {"one byte over", twoByTwo + '\0', BlockRefusal::ExtraBytes},
        {"entries of 0 bytes", Header(2, 2, 0), BlockRefusal::EntrySize},
        {"entries of 3 bytes", Header(1, 1, 3) + QByteArray(3, '\0'), BlockRefusal::EntrySize},
        {"width 0", Header(0, 2, 2), BlockRefusal::Side},
        {"height 0", Header(2, 0, 1), BlockRefusal::Side},
        {"width 65535, bytes never looked for", Header(65535, 1, 1), BlockRefusal::Side},
        {"height 65535", Header(1, 65535, 2) + QByteArray(2 * 65535, '\0'), BlockRefusal::Side},
        {"a side past the largest map's", Header(kLargestMapSide + 1, 8, 1) + QByteArray((kLargestMapSide + 1) * 8, '\0'),
         BlockRefusal::Side},
        {"more cells than the largest map", Header(512, 511, 1) + QByteArray(512 * 511, '\0'), BlockRefusal::TooManyCells},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const BlockRead read = ReadBlockBinary(row.data);
        EXPECT_EQ(read.refusal, row.refusal);
        // A refusal must not hand over a half-read block.
        EXPECT_FALSE(read.block.isValid());
    }
    // The largest shapes a map takes are read.
    for (const MapSize size : {MapSize{kLargestMapSide, 8}, MapSize{8, kLargestMapSide}, MapSize{511, 511}}) {
        const QByteArray data = Header(size.width, size.height, 1) + QByteArray(size.width * size.height, '\x07');
        const BlockRead read = ReadBlockBinary(data);
        ASSERT_TRUE(read.ok()) << size.width << "x" << size.height;
        // The last entry is looked at because it is read correctly only if the whole block was
        // taken in.
        EXPECT_EQ(read.block.entry(size.width - 1, size.height - 1), 0x07);
    }
}

TEST(BlockClipboard, RefusesMalformedTextForItsReason)
{
    // One entry more than the largest side: the repeated part has kLargestMapSide entries and the
    // last "00" adds another.
    const QString longRow = QStringLiteral("00 ").repeated(kLargestMapSide) + QStringLiteral("00");
    const QString manyRows = QStringLiteral("00\n").repeated(kLargestMapSide + 1);
    // "0x12" and "-001" have four characters and "0G" has two, so their length alone would let
    // them through. "01,02" has five and must still give NotHex, so the characters are judged
    // before the length. Text without any entry has no side and gives Side. The last row has 512
    // entries in each of 511 lines.
    struct Row {
        const char *what;
        QString text;
        BlockRefusal refusal;
    } rows[] = {
        {"nothing", QString(), BlockRefusal::Side},
        {"line breaks alone", QStringLiteral("\r\n\n"), BlockRefusal::Side},
        {"spaces alone", QStringLiteral("   "), BlockRefusal::Side},
        {"an empty row between two", QStringLiteral("01 02\n\n03 04"), BlockRefusal::Side},
        {"rows of different lengths", QStringLiteral("01 02\n03"), BlockRefusal::Ragged},
        {"a longer second row", QStringLiteral("0001\n0002 0003"), BlockRefusal::Ragged},
        {"a letter past F", QStringLiteral("01 0G"), BlockRefusal::NotHex},
        {"a 0x prefix", QStringLiteral("0x12"), BlockRefusal::NotHex},
        {"a sign", QStringLiteral("-001"), BlockRefusal::NotHex},
        {"full-width digits", QStringLiteral("\uFF11\uFF12"), BlockRefusal::NotHex},
        {"separated by commas", QStringLiteral("01,02"), BlockRefusal::NotHex},
        {"three digits", QStringLiteral("123"), BlockRefusal::EntrySize},
        {"one digit", QStringLiteral("1 2"), BlockRefusal::EntrySize},
        {"five digits", QStringLiteral("12345"), BlockRefusal::EntrySize},
        {"two and four digits mixed", QStringLiteral("12 1234"), BlockRefusal::EntrySize},
        {"mixed across rows", QStringLiteral("1234\n12"), BlockRefusal::EntrySize},
        {"a row past the largest side", longRow, BlockRefusal::Side},
        {"rows past the largest side", manyRows, BlockRefusal::Side},
        {"more cells than the largest map", (QStringLiteral("00 ").repeated(511) + QStringLiteral("00\n")).repeated(511),
         BlockRefusal::TooManyCells},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const BlockRead read = ReadBlockText(row.text);
        EXPECT_EQ(read.refusal, row.refusal);
        EXPECT_FALSE(read.block.isValid());
    }
}

// Two steps: the first shows that a map can reach kLargestMapSide, the loop at the end that no
// layer can give a longer side.
TEST(BlockClipboard, LargestSideIsTheLongestAMapCanHave)
{
    // A 508 x 510 Sphere layer re-wrapped eight cells high.
    const std::vector<MapSize> sizes = KeepRatioSizes(508 * 510);
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), MapSize{kLargestMapSide, 8}), sizes.end());
    // With sides of at most 511 this is 261,121, the upper end of the loop below, which starts at
    // 8 x 32,386 = 259,088 and tries every multiple of 8 between them.
    EXPECT_EQ(kLargestMapCells, kSphereMaxSide * kSphereMaxSide);
    // A longer side needs more than 8 x kLargestMapSide entries, a multiple of 8 (a side of 9 or
    // more gives less than 261,121 / 9), from a layer of sides of at most kSphereMaxSide.
    for (int entries = 8 * (kLargestMapSide + 1); entries <= kLargestMapCells; entries += 8)
        for (int width = entries / kSphereMaxSide; width <= kSphereMaxSide; ++width)
            ASSERT_FALSE(width > 0 && entries % width == 0 && entries / width <= kSphereMaxSide)
                << entries << " entries as " << width << " x " << entries / width;
}

} // namespace
