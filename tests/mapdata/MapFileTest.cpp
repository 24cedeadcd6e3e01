// Map files told raw or compressed by their names: a compressed one read through its stream, what
// the stream makes held to the raw rules, and the bytes each name is written with.
#include "mapdata/MapFile.h"
#include "support/Lz77Reference.h"
#include "support/PlainFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::PutFile;
using testsupport::ReferenceLz77;

namespace {

// Each byte depends only on its index, so a test can rebuild the expected map from its length
// alone. Even bytes run fast and wrap at 256, odd ones rise by one every 64 bytes: index 130 holds
// 650 mod 256 = 138, index 131 holds 2.
ByteBuffer Entries(std::size_t length)
{
    ByteBuffer bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i % 2 ? i / 64 : i * 5);
    return bytes;
}

TEST(MapFile, TheNameAloneTellsACompressedMap)
{
    // Only a final ".lz" counts, in either case and even as the whole file name. The second list
    // shows that the dot is required and that a folder's ending does not matter.
    for (const char *name : {"/maps/town.bin.lz", "/maps/town.LZ", "/maps/town.Bin.Lz", "/a.raw/.lz"})
        EXPECT_TRUE(IsCompressedMapPath(QString::fromLatin1(name))) << name;
    for (const char *name : {"/maps/town.bin", "/maps/town.lz.bin", "/maps/townlz", "/a.lz/town.raw", ""})
        EXPECT_FALSE(IsCompressedMapPath(QString::fromLatin1(name))) << name;

    // The same bytes, a valid stream, are a stream under a compressed name only.
    QTemporaryDir dir;
    // Under the plain name the stream itself must pass as a raw 8BPP map, because a refused read
    // leaves no bytes to compare. Another map here changes the stream's length, which must still
    // suit that mode.
    const ByteBuffer map = Entries(1200);
    const ByteBuffer stream = CompressLz77(map);
    for (const char *name : {"town.bin", "town.bin.lz"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(PutFile(path, stream));
        const RawMapRead read = ReadMapFile(path, ColourMode::Bpp8);
        const bool compressed = IsCompressedMapPath(path);
        EXPECT_EQ(read.compressed, compressed) << name;
        EXPECT_EQ(read.bytes, compressed ? map : stream) << name;
        EXPECT_EQ(read.length, qint64(compressed ? map.size() : stream.size())) << name;
    }
}

struct PackedCase {
    const char *name;
    ByteBuffer stream;
    ColourMode mode;
    RawMapVerdict verdict;
    // For a stream too long or too short for the mode this is the decoded length, or the one its
    // header declares; it is 0 when the stream itself is refused.
    qint64 length;  // the length the raw rules were checked on
    Lz77Fault fault; // for a stream refused
};

TEST(MapFile, WhatTheStreamMakesMeetsTheRawRules)
{
    using V = RawMapVerdict;
    using F = Lz77Fault;
    const ColourMode b4 = ColourMode::Bpp4, b8 = ColourMode::Bpp8;
    // A stream of 8192 literal bytes takes 4 header bytes, 1024 flag bytes and the literals, 9220
    // in all; this is one byte more. The 0x10 gives it the right type, so its length is what gets
    // it refused.
    ByteBuffer tooLong(9221, 0);
    tooLong[0] = 0x10;
    // A header is 0x10 and a 24-bit length, low byte first: 0x01, 0x20, 0x00 is 0x2001 = 8193. In
    // the last case flag byte 0x40 marks a literal and then a copy, and 0x00, 0x01 asks for three
    // bytes from two back when only one has been written. The raw map is refused because its first
    // byte is 0.
    const PackedCase cases[] = {
        {"shortest 4BPP", CompressLz77(Entries(128)), b4, V::Accepted, 128, F::None},
        {"longest 4BPP", CompressLz77(Entries(8192)), b4, V::Accepted, 8192, F::None},
        {"longest 8BPP", ReferenceLz77(Entries(4096)), b8, V::Accepted, 4096, F::None},
        {"one short", CompressLz77(Entries(127)), b4, V::OutsideLengthLimits, 127, F::None},
        {"empty", CompressLz77(ByteBuffer()), b4, V::OutsideLengthLimits, 0, F::None},
        // The header alone says it: nothing is decoded.
        {"header one long", {0x10, 0x01, 0x20, 0x00}, b4, V::OutsideLengthLimits, 8193, F::None},
        {"header long for 8BPP", CompressLz77(ByteBuffer(4097, 1)), b8, V::OutsideLengthLimits, 4097, F::None},
        {"half an entry", CompressLz77(Entries(1201)), b4, V::NoSizeFits, 1201, F::None},
        {"70 entries", CompressLz77(Entries(70)), b8, V::NoSizeFits, 70, F::None},
        {"longer than any stream", tooLong, b4, V::StreamRefused, 0, F::TooLong},
        {"no header", {0x10, 0x00}, b4, V::StreamRefused, 0, F::TooShort},
        {"run-length", {0x30, 0x80, 0, 0}, b4, V::StreamRefused, 0, F::NotLz77},
        {"a raw map", Entries(1200), b4, V::StreamRefused, 0, F::NotLz77},
        {"ends early", {0x10, 0x80, 0, 0, 0x00, 'a'}, b4, V::StreamRefused, 0, F::StreamEnds},
        {"before the start", {0x10, 0x80, 0, 0, 0x40, 'a', 0x00, 0x01}, b4, V::StreamRefused, 0, F::BeforeStart},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.bin.lz"));
    for (const PackedCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutFile(path, c.stream));
        const RawMapRead read = ReadMapFile(path, c.mode);
        EXPECT_TRUE(read.compressed);
        EXPECT_EQ(read.verdict, c.verdict);
        EXPECT_EQ(read.length, c.length);
        EXPECT_EQ(read.stream.fault, c.fault);
        if (c.verdict == V::Accepted) {
            // An accepted case has to be packed from Entries(), since the expected bytes are
            // rebuilt from the length.
            EXPECT_EQ(read.bytes, Entries(std::size_t(c.length)));
            EXPECT_EQ(read.firstSize, CheckRawMapLength(c.length, c.mode).firstSize);
        } else {
            EXPECT_TRUE(read.bytes.empty());
        }
    }
}

TEST(MapFile, ACompressedMapThatCannotBeReadIsUnreadable)
{
    QTemporaryDir dir;
    // A folder with a compressed name exists but has no bytes to read, so it tests a different
    // failure from the missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.lz")));
    for (const QString &path : {dir.filePath(QStringLiteral("missing.bin.lz")), dir.filePath(QStringLiteral("folder.lz"))}) {
        const RawMapRead read = ReadMapFile(path, ColourMode::Bpp4);
        EXPECT_EQ(read.verdict, RawMapVerdict::Unreadable) << path.toStdString();
        EXPECT_FALSE(read.file.reason.isEmpty()) << path.toStdString();
    }
}

TEST(MapFile, ACompressedNameIsWrittenAsTheStreamOfTheStoredBytes)
{
    const ByteBuffer stored = Entries(2048);
    EXPECT_EQ(MapFileBytes(stored, QStringLiteral("/maps/town.bin")), stored);
    for (const char *name : {"/maps/town.bin.lz", "/maps/town.LZ"}) {
        const ByteBuffer written = MapFileBytes(stored, QString::fromLatin1(name));
        EXPECT_EQ(written, CompressLz77(stored)) << name;
        // Decoding again guards against a fault in CompressLz77, which the comparison above would
        // not notice because both of its sides use it.
        EXPECT_EQ(DecompressLz77(written, 8192).bytes, stored) << name;
    }
}

} // namespace
