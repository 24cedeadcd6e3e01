// LZ77 files: the length checked before the file is read, and what each refusal says.
#include "mapdata/Lz77.h"
#include "support/PlainFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::PutFile;

namespace {

TEST(Lz77File, ChecksTheLengthThenDecodes)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("map.bin.lz"), big = dir.filePath("big.bin.lz");
    // Equal bytes compress to far less than the 4612 bytes that a limit of 4096 allows, so the
    // last read of this file gets past the length check and is refused for the 8192 in its header.
    const ByteBuffer made(8192, 0x21);
    ASSERT_TRUE(PutFile(good, CompressLz77(made)));
    // Longer than any stream of 8192 bytes, though its header is a valid one.
    ByteBuffer tooLong = {0x10, 0x00, 0x20, 0x00};
    // The longest stream for 8192 bytes is 4 header bytes, 8192 literals and 1024 flag bytes, 9220
    // in all. One byte more must be refused, and the offset reported is that of the first byte too
    // many.
    tooLong.resize(9221, 0);
    ASSERT_TRUE(PutFile(big, tooLong));

    const Lz77Decoded read = ReadLz77File(good, 8192);
    EXPECT_EQ(read.fault, Lz77Fault::None);
    EXPECT_EQ(read.bytes, made);

    const Lz77Decoded refused = ReadLz77File(big, 8192);
    EXPECT_EQ(refused.fault, Lz77Fault::TooLong);
    EXPECT_EQ(refused.streamLength, 9221);
    EXPECT_EQ(refused.offset, 9220);
    EXPECT_EQ(ReadLz77File(good, 4096).fault, Lz77Fault::OverLimit);

    // A path that does not exist and a path that is a directory must both end as Unreadable, with
    // a reason to show.
    for (const QString &unreadable : {dir.filePath("missing.lz"), dir.path()}) {
        const Lz77Decoded none = ReadLz77File(unreadable, 8192);
        EXPECT_EQ(none.fault, Lz77Fault::Unreadable) << unreadable.toStdString();
        EXPECT_FALSE(none.file.reason.isEmpty());
    }
}

// One refused stream, the limit it is decoded under, and fragments that must each occur somewhere
// in the message, so the wording around them may change freely.
struct RefusalText {
    ByteBuffer stream;
    qint64 limit;
    QStringList says; // besides the file's name
};

TEST(Lz77File, EachRefusalSaysWhyAndWhere)
{
    // No file is opened here: the path only has to appear in the text, in the platform's own
    // separators.
    const QString path = QDir::fromNativeSeparators(QDir::tempPath() + "/maps/town.bin.lz");
    ByteBuffer tooLong(9221, 0);
    tooLong[0] = 0x10;
    // In the sixth stream, flag byte 0x40 makes the second item a block. It starts at offset 6 and
    // needs two bytes but has one, after 1 of 5 bytes was made. In the last, 0x00 0x02 asks for
    // distance 3 when only two bytes exist.
    const RefusalText cases[] = {
        {tooLong, 8192, {"9221 bytes", "9220 bytes", "8192 bytes"}},
        {{0x10, 0}, 8192, {"2 bytes", "4-byte header"}},
        {{0x30, 3, 0, 0}, 8192, {"0x30", "run-length", "offset 0"}},
        {{0x0A, 3, 0, 0}, 8192, {"0x0A", "0x10", "offset 0"}},
        {{0x10, 0x01, 0x20, 0}, 8192, {"8193 bytes", "8192", "offset 1"}},
        {{0x10, 5, 0, 0, 0x40, 'a', 0x10}, 8192, {"offset 6 (0x6)", "7 bytes", "1 of the 5"}},
        {{0x10, 6, 0, 0, 0x20, 'a', 'b', 0x00, 0x02}, 8192, {"offset 7 (0x7)", "3 bytes back", "2 bytes"}},
    };
    for (const RefusalText &c : cases) {
        const Lz77Decoded decoded = DecompressLz77(c.stream, c.limit);
        const QString text = Lz77RefusalText(decoded, path);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(text.contains("LZ77 stream"));
        EXPECT_TRUE(text.endsWith(Lz77RefusalReason(decoded)));
        for (const QString &part : c.says)
            EXPECT_TRUE(text.contains(part)) << "lacks " << part.toStdString();
    }
    // A stream that decodes without a fault has no refusal text at all.
    EXPECT_EQ(Lz77RefusalText(DecompressLz77({0x10, 0, 0, 0}, 8), path), "");
}

} // namespace
