// Raw map files: the lengths each mode takes, the checked read, and saving what was opened.
#include "mapdata/KeepRatioSizes.h"
#include "mapdata/MapResize.h"
#include "mapdata/RawMapFile.h"
#include "support/PlainFiles.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using namespace YetAnotherModule;
using testsupport::FileBytes;
using testsupport::PutFile;

namespace {

struct LengthCase {
    ColourMode mode;
    qint64 length;
    RawMapVerdict verdict;
};

TEST(RawMapLength, LimitsAndSizesOfEachMode)
{
    using V = RawMapVerdict;
    constexpr ColourMode b4 = ColourMode::Bpp4, b8 = ColourMode::Bpp8;
    // The limits are the same in entries for both modes, 64 to 4096, so 4BPP takes twice the
    // bytes. Within them the entry count must split into two sides of at least 8: 81 is 9 x 9, but
    // 70 is at best 7 x 10. An odd length in 4BPP fails whatever its count.
    const LengthCase cases[] = {
        {b4, 0, V::OutsideLengthLimits},    {b4, 127, V::OutsideLengthLimits},
        {b4, 128, V::Accepted},             {b4, 8192, V::Accepted},
        {b4, 8193, V::OutsideLengthLimits}, {b4, 8194, V::OutsideLengthLimits},
        {b8, 0, V::OutsideLengthLimits},    {b8, 63, V::OutsideLengthLimits},
        {b8, 64, V::Accepted},              {b8, 4096, V::Accepted},
        {b8, 4097, V::OutsideLengthLimits}, {b4, 2000, V::Accepted},
        {b8, 2000, V::Accepted},            {b8, 81, V::Accepted}, // 9 x 9: odd lengths suit 8BPP
        // Within the limits, but nothing of at least 8 x 8 holds them.
        {b4, 140, V::NoSizeFits}, // 70 entries
        {b8, 70, V::NoSizeFits},  {b8, 67, V::NoSizeFits}, // a prime
        {b4, 1201, V::NoSizeFits}, // half an entry at the end
        {b4, 129, V::NoSizeFits},
    };
    for (const LengthCase &c : cases)
        EXPECT_EQ(CheckRawMapLength(c.length, c.mode).verdict, c.verdict)
            << (c.mode == b4 ? "4BPP " : "8BPP ") << c.length << " bytes";

    // The first size has the smallest width from 8 up that divides the entry count. 1200 bytes of
    // 4BPP are 600 entries, and 600 / 8 = 75.
    EXPECT_EQ(CheckRawMapLength(1200, b4).firstSize, (MapSize{8, 75}));
    EXPECT_EQ(CheckRawMapLength(2000, b4).firstSize, (MapSize{8, 125}));  // 1000 entries
    EXPECT_EQ(CheckRawMapLength(2000, b8).firstSize, (MapSize{8, 250}));  // 2000 entries
    EXPECT_EQ(CheckRawMapLength(8192, b4).firstSize, (MapSize{8, 512}));
}

TEST(RawMapRead, ChecksBeforeTakingTheBytes)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.raw"), big = dir.filePath("big.raw"),
                  odd = dir.filePath("odd.raw");
    ByteBuffer bytes(1200);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 7);
    ASSERT_TRUE(PutFile(good, bytes));
    // One byte over the 4BPP limit, while the 1201 bytes below are within the limits and fail only
    // for their half entry. The two files therefore reach different verdicts.
    ASSERT_TRUE(PutFile(big, ByteBuffer(8193, 1)));
    ASSERT_TRUE(PutFile(odd, ByteBuffer(1201, 1)));

    const RawMapRead read = ReadRawMapFile(good, ColourMode::Bpp4);
    EXPECT_EQ(read.verdict, RawMapVerdict::Accepted);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.firstSize, (MapSize{8, 75}));

    const RawMapRead tooBig = ReadRawMapFile(big, ColourMode::Bpp4);
    EXPECT_EQ(tooBig.verdict, RawMapVerdict::OutsideLengthLimits);
    EXPECT_TRUE(tooBig.bytes.empty());
    const RawMapRead noSize = ReadRawMapFile(odd, ColourMode::Bpp4);
    EXPECT_EQ(noSize.verdict, RawMapVerdict::NoSizeFits);
    EXPECT_TRUE(noSize.bytes.empty());

    // The second path is the folder itself, which exists but cannot be read as a file.
    for (const QString &unreadable : {dir.filePath("missing.raw"), dir.path()}) {
        const RawMapRead refused = ReadRawMapFile(unreadable, ColourMode::Bpp4);
        EXPECT_EQ(refused.verdict, RawMapVerdict::Unreadable) << unreadable.toStdString();
        EXPECT_FALSE(refused.file.reason.isEmpty()) << unreadable.toStdString();
        EXPECT_TRUE(refused.bytes.empty());
    }
}

// What this process has read through read() so far; -1 where the system does not say.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The rchar line counts what read calls returned, whether it came from the disk or from the
    // cache. Reading this file adds a little to the count too.
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

TEST(RawMapRead, AFileOfGigabytesIsRefusedByItsLengthUnread)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath("huge.raw");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit
        // int holds.
        ASSERT_TRUE(file.resize(qint64(2) << 30)); // sparse: no blocks on the disk
    }
    // Taken after the file is made, so that only the two refused reads and the counting itself
    // fall between the two readings.
    const qint64 before = BytesReadSoFar();
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        const RawMapRead read = ReadRawMapFile(huge, mode);
        EXPECT_EQ(read.verdict, RawMapVerdict::OutsideLengthLimits);
        EXPECT_TRUE(read.bytes.empty());
    }
    // The verdicts are already checked by now, so a system without the counter skips only the
    // comparison of bytes read.
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/io to count the bytes read";
    // The allowance covers reading the counter and small reads elsewhere in the process, yet is
    // tiny beside the 2 GB a full read would add.
    EXPECT_LT(BytesReadSoFar() - before, 64 * 1024);
}

TEST(RawMapRead, SavingWhatWasOpenedWritesTheSameFile)
{
    // Maps of real game sizes in both entry forms, reshaped to their true size through the list and
    // widened and narrowed again before the save.
    QTemporaryDir dir;
    // The fixed seed gives the same maps on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> byte(0, 255);
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        const int b = BytesPerEntry(mode);
        for (MapSize size : {MapSize{20, 18}, MapSize{30, 20}, MapSize{32, 32}}) {
            const std::string name = std::to_string(b) + " bytes per entry, " +
                                     std::to_string(size.width) + "x" + std::to_string(size.height);
            ByteBuffer original(std::size_t(size.width) * size.height * b);
            for (auto &value : original)
                value = std::uint8_t(byte(random));
            const QString opened = dir.filePath("opened.raw"), saved = dir.filePath("saved.raw");
            ASSERT_TRUE(PutFile(opened, original));

            const RawMapRead read = ReadRawMapFile(opened, mode);
            ASSERT_EQ(read.verdict, RawMapVerdict::Accepted) << name;
            // The file stores no width, so the true size has to be found among those its length
            // allows. A 30 x 20 map has 600 entries, for which the read alone would suggest 8 x
            // 75.
            const std::vector<MapSize> sizes = KeepRatioSizesForBytes(qint64(read.bytes.size()), b);
            const int item = FindSizeItemByWidth(sizes, size.width);
            // This must stop the test before the next line, where a negative item would index
            // outside the list.
            ASSERT_GE(item, 0) << name;
            ASSERT_EQ(sizes[std::size_t(item)], size) << name;

            // Widening adds a zero entry at the end of each row, and narrowing drops that same
            // column, so the bytes must come back unchanged.
            const MapSize wider{size.width + 1, size.height};
            const ByteBuffer back =
                ResizeMapData(ResizeMapData(read.bytes, size, wider, b), wider, size, b);
            ASSERT_TRUE(WriteFileBytes(saved, back).ok()) << name;
            // Compared with the generated bytes and not with read.bytes, so that a fault in the
            // read cannot hide by being saved as well.
            EXPECT_EQ(FileBytes(saved), original) << name;
        }
    }
}

} // namespace
