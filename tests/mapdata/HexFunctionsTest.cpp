/*
 * Pins down the text helpers for bytes written as hex, binary and decimal digits, and the reader
 * that returns a field of a file as such text. The pure conversions are checked against small
 * tables. The file reads share a fixture that writes a fresh 13-byte file for each test, so that
 * expected fields can be worked out from its known bytes.
 */
#include "mapdata/HexFunctions.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace HexFunctions;

namespace {

TEST(HexText, ReverseAndBinaryTables)
{
    // An odd number of digits is read as if a zero stood in front: "ABC" is the bytes 0A BC, so it
    // reverses to "BC0A". Letter case is kept.
    const std::pair<const char *, const char *> reversed[] = {
        {"0A1B2C", "2C1B0A"}, {"ABC", "BC0A"}, {"", ""}, {"ab", "ab"}, {"00000010", "10000000"}};
    for (auto [in, out] : reversed)
        EXPECT_EQ(ReverseHexBytes(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    const std::pair<std::int32_t, const char *> binary[] = {
        {0, "0"}, {1, "1"}, {6, "110"}, {1023, "1111111111"}, {65535, "1111111111111111"}};
    for (auto [value, bits] : binary) {
        EXPECT_EQ(LongToBin(value), QString::fromLatin1(bits)) << value;
        EXPECT_EQ(BinToLong(QString::fromLatin1(bits)), value) << bits;
    }
    EXPECT_EQ(BinToLong(QString()), 0);
    // Leading zeros are accepted here although LongToBin writes none, so padded text does not come
    // back unchanged from a round trip.
    EXPECT_EQ(BinToLong(QStringLiteral("0000000000000110")), 6);
}

TEST(HexText, DecimalOfLongHex)
{
    EXPECT_EQ(HexToDecimal(QStringLiteral("0028")), QStringLiteral("40"));
    EXPECT_EQ(HexToDecimal(QStringLiteral("0000")), QStringLiteral("0"));
    EXPECT_EQ(HexToDecimal(QStringLiteral("FFFFFFFF")), QStringLiteral("4294967295"));
    // Eighteen digits are 72 bits, and the value is 2^72 - 1, so the conversion must not go
    // through a 64-bit integer.
    EXPECT_EQ(HexToDecimal(QStringLiteral("FFFFFFFFFFFFFFFFFF")),
              QStringLiteral("4722366482869645213695"));
}

class ReadHex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("header.bin"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file object closes at the end of SetUp, which flushes these bytes before a test
        // opens the path.
        f.write(QByteArray::fromHex("00112233445566770A28000000"));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(ReadHex, ReadsFieldsInFileOrderReversedOrDecimal)
{
    // Bytes 8 and 9 are 0x0A 0x28; bytes 9 and 10 are 0x28 0x00.
    EXPECT_EQ(ReadHexFromFile(path, 8, 2, false, false), QStringLiteral("0A28"));
    EXPECT_EQ(ReadHexFromFile(path, 9, 2, false, false), QStringLiteral("2800"));
    EXPECT_EQ(ReadHexFromFile(path, 9, 2, true, false), QStringLiteral("0028"));
    // The bytes 28 00 are reversed to 0028 before the conversion, and 0x28 is 40.
    EXPECT_EQ(ReadHexFromFile(path, 9, 2, true, true), QStringLiteral("40"));
    EXPECT_EQ(ReadHexFromFile(path, 0, 4, false, false), QStringLiteral("00112233"));
}

TEST_F(ReadHex, UnreadableBytesAreZero)
{
    // 13 bytes in the file: offsets 11 and 12 exist, 13 and 14 do not.
    EXPECT_EQ(ReadHexFromFile(path, 11, 4, false, false), QStringLiteral("00000000"));
    // The field runs from the 0x77 at offset 7 across the next three bytes, all of them inside the
    // file.
    EXPECT_EQ(ReadHexFromFile(path, 7, 4, false, false), QStringLiteral("770A2800"));
    EXPECT_EQ(ReadHexFromFile(path, 12, 4, false, false), QStringLiteral("00000000"));
    EXPECT_EQ(ReadHexFromFile(path, -1, 2, false, false), QStringLiteral("0000"));
    EXPECT_EQ(ReadHexFromFile(path, 1000, 2, false, true), QStringLiteral("0"));
    EXPECT_EQ(ReadHexFromFile(dir.filePath(QStringLiteral("missing")), 0, 2, false, false),
              QStringLiteral("0000"));
    // The file is still whole afterwards.
    EXPECT_EQ(QFileInfo(path).size(), 13);
}

} // namespace
