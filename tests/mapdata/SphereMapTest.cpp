// Sphere map import: real maps made by the Sphere editor, the size limits, files without the
// format's structure, and files cut short.
#include "app/Messages.h"
#include "mapdata/MapEntry.h"
#include "mapdata/SphereMap.h"
#include "support/ImageBytes.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

using namespace testsupport;

namespace {

constexpr int kHeaderSize = 256;
constexpr int kLayerHeaderSize = 32;

QByteArray TileBytes(int count, int seed = 0)
{
    QByteArray tiles;
    for (int n = 0; n < count; ++n) {
        const int index = (n * 31 + seed) & 0xFFFF;
        tiles += char(index & 0xFF);
        tiles += char(index >> 8);
    }
    return tiles;
}

struct Layer {
    quint32 width = 4;
    quint32 height = 3;
    QByteArray name = "Base";
    bool parallaxOne = false; // the float 1.0, whose upper half is 0x80 0x3F
    QByteArray tiles;         // empty: width x height made-up entries
};

QByteArray LayerBytes(const Layer &layer)
{
    QByteArray header(kLayerHeaderSize, '\0');
    PutLE(header, 0, layer.width, 2);
    PutLE(header, 2, layer.height, 2);
    if (layer.parallaxOne)
        PutLE(header, 6, 0x3F800000u, 4);
    PutLE(header, 30, quint32(layer.name.size()), 2);
    const QByteArray tiles =
        layer.tiles.isNull() ? TileBytes(int(layer.width * layer.height)) : layer.tiles;
    return header + layer.name + tiles;
}

// A map file laid out the way the Sphere editor writes it: the 256-byte header, the strings,
// then the layers.
QByteArray SphereFile(const QList<QByteArray> &strings, const QList<Layer> &layers)
{
    QByteArray file = Padded(QByteArray(".rmp"), kHeaderSize);
    PutLE(file, 4, 1, 2);
    file[6] = char(layers.size());
    PutLE(file, 17, quint32(strings.size()), 2);
    for (const QByteArray &s : strings) {
        QByteArray length(2, '\0');
        PutLE(length, 0, quint32(s.size()), 2);
        file += length + s;
    }
    for (const Layer &layer : layers)
        file += LayerBytes(layer);
    return file;
}

QByteArray OneLayerFile(const Layer &layer)
{
    return SphereFile({"tiles.rts", "", ""}, {layer});
}

qint64 FirstLayerOffset(const QList<QByteArray> &strings)
{
    qint64 at = kHeaderSize;
    for (const QByteArray &s : strings)
        at += 2 + s.size();
    return at;
}

qint64 Unsigned16(QByteArrayView bytes, qint64 at)
{
    return quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8);
}

QByteArray AsBytes(const ByteBuffer &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString SphereFixture(const char *name)
{
    return QString::fromUtf8(ORVEL_FIXTURES_DIR) + "/sphere/" + QString::fromLatin1(name);
}

#define SKIP_WITHOUT_SPHERE_FIXTURES()                                                             \
    do {                                                                                           \
        if (!QDir(QString::fromUtf8(ORVEL_FIXTURES_DIR) + "/sphere").exists())                     \
            GTEST_SKIP() << "no Sphere maps in " ORVEL_FIXTURES_DIR "/sphere";                     \
    } while (false)

struct Spot {
    int entry;
    int value;
};

struct RealMap {
    const char *file;
    int width, height;
    qint64 firstLayer;  // where the Sphere editor put the first layer header
    qint64 otherLayer;  // a later layer the first 0x80 0x3F points into, or -1
    bool hasMarker;     // whether the bytes 0x80 0x3F occur at all
    QList<Spot> spots;  // entries read off the file by hand
};

TEST(SphereImport, RealMapsGiveTheirFirstLayer)
{
    SKIP_WITHOUT_SPHERE_FIXTURES();
    const RealMap maps[] = {
        {"smalltest.rmp", 8, 8, 0x11F, 0x1CF - 8, true, {{0, 2}, {3, 2}, {4, 5}}},
        {"test.rmp", 40, 30, 0x11A, -1, false, {{0, 0}, {9, 0}, {10, 5}, {12, 5}, {13, 0}}},
        {"village.rmp", 40, 30, 0x121, -1, false, {{0, 1}, {1, 1}}},
        {"LargeTest.rmp", 256, 256, 0x11F, -1, true, {{0, 2}, {1, 2}}},
    };
    for (const RealMap &m : maps) {
        SCOPED_TRACE(m.file);
        const QByteArray file = ReadAll(SphereFixture(m.file));
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(file.contains("\x80\x3F"), m.hasMarker);

        const SphereImport result = ReadSphereMap(file);
        ASSERT_TRUE(result.ok()) << Messages::SphereMapRefusal(result, m.file).text.toStdString();
        EXPECT_EQ(result.width, m.width);
        EXPECT_EQ(result.height, m.height);

        // The entries are the layer's tile indices byte for byte, right after its name.
        const qint64 nameLength = Unsigned16(file, m.firstLayer + 30);
        const QByteArray tiles = file.mid(m.firstLayer + 32 + nameLength, m.width * m.height * 2);
        ASSERT_EQ(tiles.size(), m.width * m.height * 2);
        EXPECT_TRUE(AsBytes(result.mapData) == tiles);
        for (const Spot &s : m.spots)
            EXPECT_EQ(result.mapData[2 * s.entry] | (result.mapData[2 * s.entry + 1] << 8), s.value)
                << "entry " << s.entry;

        if (m.otherLayer >= 0) {
            const qint64 otherName = Unsigned16(file, m.otherLayer + 30);
            EXPECT_NE(tiles, file.mid(m.otherLayer + 32 + otherName, tiles.size()));
        }

        const SphereImport fromDisk = ReadSphereMapFile(SphereFixture(m.file));
        EXPECT_TRUE(fromDisk.ok());
        EXPECT_EQ(fromDisk.mapData, result.mapData);
    }
}

TEST(SphereImport, IndicesBecomeEntriesAfterTheSkippedName)
{
    // 40 x 30 with a 5-byte name: the 2400 bytes that begin 5 bytes after the name length field.
    Layer layer;
    layer.width = 40;
    layer.height = 30;
    layer.name = "Water";
    layer.tiles = TileBytes(40 * 30, 7);
    PutLE(layer.tiles, 2 * 17, 1030, 2);
    const QList<QByteArray> strings = {"a.rts", "", "music.ogg"};
    const QByteArray file = SphereFile(strings, {layer, Layer{}});
    const qint64 nameLengthField = FirstLayerOffset(strings) + 30;

    const SphereImport result = ReadSphereMap(file);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.width, 40);
    EXPECT_EQ(result.height, 30);
    EXPECT_TRUE(AsBytes(result.mapData) == file.mid(nameLengthField + 2 + 5, 2400));
    const MapEntry entry = DecodeMapEntry(result.mapData[34], result.mapData[35]);
    EXPECT_EQ(entry.tileNumber, 6);
    EXPECT_EQ(entry.flip, "01");
    EXPECT_EQ(entry.palette, 0);
}

struct LimitCase {
    quint32 width, height;
    SphereImportError error;
};

TEST(SphereImport, SideLimitsWhicheverWayTheLayerIsFound)
{
    const LimitCase cases[] = {
        {511, 1, SphereImportError::None},      {1, 511, SphereImportError::None},
        {511, 511, SphereImportError::None},    {512, 1, SphereImportError::TooWide},
        {0, 5, SphereImportError::TooWide},     {0, 0, SphereImportError::TooWide},
        {600, 600, SphereImportError::TooWide}, {0xFFFF, 1, SphereImportError::TooWide},
        {0x8000, 1, SphereImportError::TooWide}, {20, 600, SphereImportError::TooHigh},
        {5, 0, SphereImportError::TooHigh},     {1, 512, SphereImportError::TooHigh},
        {1, 0xFFFF, SphereImportError::TooHigh},
    };
    for (const LimitCase &c : cases)
        for (const bool structured : {true, false}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                         (structured ? " walked" : " by marker"));
            Layer layer;
            layer.width = c.width;
            layer.height = c.height;
            layer.parallaxOne = !structured;
            // The refused sizes carry a few entries only: the size fields alone decide.
            layer.tiles = c.error == SphereImportError::None ? TileBytes(int(c.width * c.height))
                                                             : TileBytes(4);
            QByteArray file = OneLayerFile(layer);
            if (!structured)
                file.replace(0, 4, "RMP.");
            const SphereImport result = ReadSphereMap(file);
            EXPECT_EQ(result.error, c.error);
            if (c.error == SphereImportError::None) {
                EXPECT_EQ(result.width, int(c.width));
                EXPECT_EQ(result.height, int(c.height));
                EXPECT_EQ(result.mapData.size(), std::size_t(c.width * c.height * 2));
                EXPECT_TRUE(AsBytes(result.mapData) == layer.tiles);
            } else {
                EXPECT_TRUE(result.mapData.empty());
            }
        }
}

TEST(SphereImport, WithoutStructureOrMarkerIsTooWide)
{
    Layer layer;
    QByteArray otherSignature = OneLayerFile(layer);
    otherSignature.replace(0, 4, ".RMP");
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise += char((i * 37) % 0x7F); // never 0x80
    const QByteArray files[] = {QByteArray(), QByteArray(".rmp"), otherSignature, noise,
                                Bytes({0x3F, 0x80}), Bytes({0x80, 0x00, 0x3F})};
    for (const QByteArray &file : files) {
        ASSERT_FALSE(file.contains("\x80\x3F"));
        const SphereImport result = ReadSphereMap(file);
        EXPECT_EQ(result.error, SphereImportError::TooWide) << file.size() << " bytes";
        EXPECT_TRUE(result.mapData.empty());
    }
}

struct MarkerCase {
    const char *name;
    QByteArray file;
    SphereImportError error;
    int width, height;
};

TEST(SphereImport, MarkerSearchTakesTheFirstPairAndReadsBeforeTheStartAsZero)
{
    // Layer fields counted from the marker: width -8, height -6, name length +22, name +24.
    QByteArray atSeven = Padded(Bytes({0x01, 0x05, 0x00, 0, 0, 0, 0, 0x80, 0x3F}), 31);
    PutLE(atSeven, 29, 2, 2); // name length
    atSeven += "nm" + TileBytes(256 * 5);

    QByteArray lateMarker = Padded(Bytes({0x80, 0x80, 0x01}), 20);
    PutLE(lateMarker, 12, 3, 2); // width, 8 before the 0x80 0x3F at 20
    PutLE(lateMarker, 14, 2, 2); // height
    lateMarker += Bytes({0x80, 0x3F});
    lateMarker = Padded(lateMarker, 44) + TileBytes(6);

    const MarkerCase cases[] = {
        {"at 0", Padded(Bytes({0x80, 0x3F}), 64), SphereImportError::TooWide, 0, 0},
        {"at 6", Padded(Bytes({1, 1, 1, 1, 1, 1, 0x80, 0x3F}), 64), SphereImportError::TooWide, 0, 0},
        {"at 7", atSeven, SphereImportError::None, 256, 5},
        {"after a lone 0x80", lateMarker, SphereImportError::None, 3, 2},
    };
    for (const MarkerCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SphereImport result = ReadSphereMap(c.file);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
    }
    const SphereImport seven = ReadSphereMap(atSeven);
    EXPECT_EQ(AsBytes(seven.mapData), atSeven.mid(33));
    const SphereImport late = ReadSphereMap(lateMarker);
    EXPECT_EQ(AsBytes(late.mapData), TileBytes(6));
}

ByteBuffer Entries(const QByteArray &bytes, std::size_t length)
{
    ByteBuffer out(bytes.begin(), bytes.end());
    out.resize(length, 0);
    return out;
}

TEST(SphereImport, AShortFileGivesZeroEntriesForTheMissingPart)
{
    Layer layer; // 4 x 3
    layer.tiles = TileBytes(12, 1000);
    const QByteArray whole = OneLayerFile(layer);
    const qint64 tilesStart = whole.size() - 24;

    // Five and a half entries left: the half entry keeps its low byte.
    const SphereImport cut = ReadSphereMap(whole.left(tilesStart + 11));
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut.mapData, Entries(layer.tiles.left(11), 24));

    // Ending inside the name, or right where it begins: the layer header is whole, so the
    // layer is still found where the format puts it.
    const qint64 nameAt = tilesStart - 4;
    for (const qint64 length : {nameAt + 2, nameAt}) {
        const SphereImport inName = ReadSphereMap(whole.left(length));
        ASSERT_TRUE(inName.ok()) << length;
        EXPECT_EQ(inName.mapData, ByteBuffer(24, 0));
    }

    // Ending before the name, inside its length field, the layout is not trusted; with the float
    // 1.0 in the layer header, the marker finds the same layer.
    EXPECT_EQ(ReadSphereMap(whole.left(nameAt - 1)).error, SphereImportError::TooWide);
    layer.parallaxOne = true;
    const SphereImport byMarker = ReadSphereMap(OneLayerFile(layer).left(nameAt - 1));
    ASSERT_TRUE(byMarker.ok());
    EXPECT_EQ(byMarker.width, 4);
    EXPECT_EQ(byMarker.height, 3);
    EXPECT_EQ(byMarker.mapData, ByteBuffer(24, 0));
}

TEST(SphereImport, ABrokenStringTableFallsBackToTheMarker)
{
    // The marker points at a 3 x 2 layer in the middle of what the table claims to be strings.
    Layer hidden;
    hidden.width = 3;
    hidden.height = 2;
    hidden.parallaxOne = true;
    const QByteArray hiddenLayer = LayerBytes(hidden);

    QByteArray longString = SphereFile({}, {});
    PutLE(longString, 17, 2, 2);
    longString += Bytes({0xFF, 0xFF}) + hiddenLayer; // a string running far past the end

    QByteArray manyStrings = SphereFile({}, {});
    PutLE(manyStrings, 17, 0xFFFF, 2);
    manyStrings += Padded(QByteArray(), 40) + hiddenLayer; // 0xFFFF empty strings do not fit

    for (const QByteArray &file : {longString, manyStrings}) {
        const SphereImport result = ReadSphereMap(file);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.width, 3);
        EXPECT_EQ(result.height, 2);
        EXPECT_EQ(result.mapData, Entries(TileBytes(6), 12));
    }
}

TEST(SphereImportFile, UnreadableFileNamesTheFileAndReason)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.rmp");
    const SphereImport result = ReadSphereMapFile(missing);
    EXPECT_EQ(result.error, SphereImportError::Unreadable);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(Messages::SphereMapRefusal(result, missing).text,
              "Could not read \"" + QDir::toNativeSeparators(missing) + "\":\r\n" + result.reason);

    const SphereImport folder = ReadSphereMapFile(dir.path());
    EXPECT_EQ(folder.error, SphereImportError::Unreadable);
    EXPECT_FALSE(folder.reason.isEmpty());

    // Opening a pipe would wait for a writer: it is refused before that.
    const QString pipe = dir.filePath("pipe.rmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const SphereImport fromPipe = ReadSphereMapFile(pipe);
    EXPECT_EQ(fromPipe.error, SphereImportError::Unreadable);
    EXPECT_TRUE(fromPipe.reason.contains("not a regular file")) << fromPipe.reason.toStdString();

    // An empty file is a file without any layer.
    const QString empty = dir.filePath("empty.rmp");
    ASSERT_TRUE(WriteFile(empty, QByteArray()));
    EXPECT_EQ(ReadSphereMapFile(empty).error, SphereImportError::TooWide);
}

} // namespace
