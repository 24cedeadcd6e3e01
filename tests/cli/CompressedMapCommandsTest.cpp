// Maps named *.lz on the command line, run as a process: --convert-map between the raw and the
// compressed form, its refusals, and the other commands reading and writing compressed maps as
// they do raw ones.
#include "mapdata/ByteBuffer.h"
#include "mapdata/Lz77.h"

#include "support/ImageBytes.h"
#include "support/Lz77Reference.h"
#include "support/Lz77Streams.h"
#include "support/OrvelProcess.h"
#include "support/PlainFiles.h"
#include "support/QtPrinters.h"
#include "support/TileImages.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A 16-bit map of entries that all differ, tiles below 32.
ByteBuffer Map(int entries, int seed = 0)
{
    ByteBuffer map;
    for (int n = 0; n < entries; ++n) {
        const int entry = ((n * 7 + seed) % 32) | (n % 4) << 10 | (n / 5 % 16) << 12;
        map.push_back(std::uint8_t(entry));
        map.push_back(std::uint8_t(entry >> 8));
    }
    return map;
}

ByteBuffer Decoded(const ByteBuffer &stream)
{
    return DecompressLz77(stream, kLz77LongestMade).bytes;
}

class CompressedMapCommands : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const ByteBuffer &bytes) const
    {
        EXPECT_TRUE(PutFile(path(name), bytes));
        return path(name);
    }

    QTemporaryDir dir;
};

// The names decide: a .lz output is the stream of the entries, a .lz input is read through its
// stream, and two names of one form make a copy. The entries keep their order, and nothing is
// printed.
TEST_F(CompressedMapCommands, ConvertMapCompressesDecompressesOrCopies)
{
    const ByteBuffer map = Map(2048); // 64 x 32: the order of a screenblock map is not touched
    const ByteBuffer eightBpp(81, 9); // 9 x 9 one-byte entries, too short for 16-bit ones
    struct Case {
        const char *name;
        QString input;
        const char *output;
        QStringList options;
        ByteBuffer entries; // what the output holds, decompressed where it is compressed
    };
    const Case cases[] = {
        {"compress", write(QStringLiteral("map.bin"), map), "out.bin.lz", {}, map},
        {"decompress the editor's stream", write(QStringLiteral("ours.bin.lz"), CompressLz77(map)), "out.bin", {}, map},
        {"decompress the reference stream", write(QStringLiteral("ref.bin.lz"), ReferenceLz77(map)), "out.raw", {}, map},
        {"recompress", write(QStringLiteral("ref2.LZ"), ReferenceLz77(map)), "out.lz", {}, map},
        {"copy", write(QStringLiteral("copy.raw"), map), "out.tmap", {}, map},
        {"8bpp", write(QStringLiteral("eight.bin"), eightBpp), "eight.bin.lz", {"--mode", "8bpp"}, eightBpp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = path(QString::fromLatin1(c.output));
        const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--convert-map"), c.input, output} + c.options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
        EXPECT_EQ(run.err, QString());
        const ByteBuffer written = FileBytes(output);
        if (output.endsWith(QLatin1String(".lz"), Qt::CaseInsensitive)) {
            EXPECT_EQ(Lz77StreamFlaw(written), "");
            EXPECT_EQ(Decoded(written), c.entries);
        } else {
            EXPECT_EQ(written, c.entries);
        }
    }
}

// A map the raw open refuses is refused here with its reason on one line, status 1, and nothing
// written: an old output stays as it was.
TEST_F(CompressedMapCommands, ConvertMapRefusesWhatTheRawOpenRefusesAndWritesNothing)
{
    const auto shown = [](const QString &p) { return QDir::toNativeSeparators(p); };
    const QString runLength = write(QStringLiteral("rle.bin.lz"), {0x30, 0x80, 0, 0});
    const QString endsEarly = write(QStringLiteral("cut.bin.lz"), {0x10, 0x80, 0, 0, 0x00, 'a'});
    const QString headerLong = write(QStringLiteral("long.bin.lz"), {0x10, 0x01, 0x20, 0x00});
    const QString makesShort = write(QStringLiteral("short.bin.lz"), CompressLz77(Map(63)));
    const QString halfEntry = write(QStringLiteral("half.bin.lz"), CompressLz77(ByteBuffer(1201, 0)));
    const QString long8 = write(QStringLiteral("long8.bin.lz"), CompressLz77(ByteBuffer(4097, 0)));
    const QString shortRaw = write(QStringLiteral("short.bin"), ByteBuffer(127, 0));
    // A stream is not a raw map because of its first byte: named .bin, it is 8 bytes of entries.
    const ByteBuffer stream = CompressLz77(ByteBuffer(8, 0));
    const QString streamAsRaw = write(QStringLiteral("stream.bin"), stream);
    struct Case {
        const char *name;
        QString input;
        QStringList options;
        QString says; // the reason after the file's name
    };
    const Case cases[] = {
        {"run-length", runLength, {},
         "Its first byte (offset 0) is 0x30: it is run-length compressed, which ORVEL does not read. "
         "An LZ77 stream starts with 0x10."},
        {"stream ends early", endsEarly, {},
         "The file ends early, in the item at offset 6 (0x6): its 6 bytes make 1 of the 128 bytes the header gives."},
        {"header over the limit", headerLong, {}, "A 4BPP map is 128 to 8192 bytes long; this file decompresses to 8193."},
        {"makes too few", makesShort, {}, "A 4BPP map is 128 to 8192 bytes long; this file decompresses to 126."},
        {"header over the 8bpp limit", long8, {"--mode", "8bpp"},
         "A 8BPP map is 64 to 4096 bytes long; this file decompresses to 4097."},
        {"makes half an entry", halfEntry, {}, "Its 1201 bytes decompressed are not a whole number of 2-byte 4BPP entries."},
        {"raw too short", shortRaw, {}, "A 4BPP map is 128 to 8192 bytes long; this file has 127."},
        {"a stream named raw", streamAsRaw, {},
         QStringLiteral("A 4BPP map is 128 to 8192 bytes long; this file has %1.").arg(stream.size())},
        {"missing", path(QStringLiteral("missing.bin.lz")), {}, "No such file or directory"},
    };
    const QByteArray old("old output");
    for (const QString &name : {QStringLiteral("out.bin"), QStringLiteral("out.bin.lz")}) {
        const QString output = path(name);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " to " << name.toStdString());
            ASSERT_TRUE(QFile::remove(output) || !QFileInfo::exists(output));
            for (const bool existing : {false, true}) {
                if (existing) {
                    ASSERT_TRUE(WriteFile(output, old));
                }
                const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--convert-map"), c.input, output} + c.options);
                ASSERT_TRUE(run.exited);
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.out, QString());
                EXPECT_EQ(run.err, QStringLiteral("orvel: map '%1': %2\n").arg(shown(c.input), c.says));
                if (existing) {
                    EXPECT_EQ(FileBytes(output), ByteBuffer(old.begin(), old.end()));
                } else {
                    EXPECT_FALSE(QFileInfo::exists(output));
                }
            }
        }
    }
}

TEST_F(CompressedMapCommands, ConvertMapTakesAMapAndAnOutputOnly)
{
    const QString map = write(QStringLiteral("map.bin"), Map(600));
    const QString output = path(QStringLiteral("out.bin.lz"));
    const QString c = QStringLiteral("--convert-map");
    const std::pair<QStringList, const char *> cases[] = {
        {{c, map}, "--convert-map takes MAP OUTPUT."},
        {{c, map, output, path(QStringLiteral("more"))}, "--convert-map takes MAP OUTPUT."},
        {{c, map, output, QStringLiteral("--screenblocks")}, "--screenblocks is an option of --export-png"},
        {{c, map, output, QStringLiteral("--size"), QStringLiteral("30x20")}, "--size is an option of --export-png"},
        {{c, map, output, QStringLiteral("--sizes")}, "Give one command"},
    };
    for (const auto &[arguments, says] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProcessRun run = RunOrvel(arguments);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(says))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

// --sizes and --export-png read a .bin.lz as its .bin, in screenblocks too; --import-rmp writes an
// output named .lz compressed.
TEST_F(CompressedMapCommands, TheOtherCommandsTakeCompressedMaps)
{
    const ByteBuffer map = Map(2048, 5);
    const QString raw = write(QStringLiteral("level.bin"), map);
    const QString packed = write(QStringLiteral("level.bin.lz"), ReferenceLz77(map));
    const QString tiles = path(QStringLiteral("tiles.png"));
    ASSERT_TRUE(TileSheet(8, 4).save(tiles, "PNG"));

    const ProcessRun sizesRaw = RunOrvel({QStringLiteral("--sizes"), raw});
    const ProcessRun sizesPacked = RunOrvel({QStringLiteral("--sizes"), packed});
    EXPECT_EQ(sizesRaw.status, 0);
    EXPECT_TRUE(sizesRaw.out.contains(QStringLiteral("64x32\n"))) << sizesRaw.out.toStdString();
    EXPECT_EQ(sizesPacked.status, 0) << sizesPacked.err.toStdString();
    EXPECT_EQ(sizesPacked.out, sizesRaw.out);

    for (const QStringList &options : {QStringList{}, QStringList{QStringLiteral("--screenblocks")}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QString fromRaw = path(QStringLiteral("raw.png")), fromPacked = path(QStringLiteral("packed.png"));
        const QStringList size{QStringLiteral("--size"), QStringLiteral("64x32")};
        ASSERT_EQ(RunOrvel(QStringList{QStringLiteral("--export-png"), tiles, raw, fromRaw} + size + options).status, 0);
        const ProcessRun run = RunOrvel(QStringList{QStringLiteral("--export-png"), tiles, packed, fromPacked} + size + options);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const QImage expected(fromRaw);
        ASSERT_EQ(expected.size(), QSize(512, 256));
        EXPECT_EQ(QImage(fromPacked), expected);
    }

    // An 8 x 8 layer found by its 1.0, without the rest of a Sphere map around it.
    QByteArray layer = QByteArray(10, 'x') + QByteArray(32, '\0');
    PutLE(layer, 10, 8, 2);
    PutLE(layer, 12, 8, 2);
    PutLE(layer, 16, 0x3F800000u, 4);
    const QByteArray entries(128, '\x05');
    ASSERT_TRUE(WriteFile(path(QStringLiteral("layer.rmp")), layer + entries));
    const QString imported = path(QStringLiteral("layer.bin.lz"));
    const ProcessRun run = RunOrvel({QStringLiteral("--import-rmp"), path(QStringLiteral("layer.rmp")), imported});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("8x8\n"));
    EXPECT_EQ(Lz77StreamFlaw(FileBytes(imported)), "");
    EXPECT_EQ(Decoded(FileBytes(imported)), ByteBuffer(entries.begin(), entries.end()));
}

} // namespace
