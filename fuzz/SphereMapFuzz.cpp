// Importing the first layer of a Sphere map from any bytes: the walk over the header and the string
// table, the search for the 0x80 0x3F of a layer's 1.0 where the walk finds no layer, the size
// limits, the skipped name and the tile indices with the zero fill of a short file. Read both from
// memory, where anything outside the input is caught, and from a file as the window reads it.
// The result is checked against the layout itself, and no allocation may exceed one 511 x 511
// layer whatever the header claims.
#include "FuzzSupport.h"

#include "mapdata/RegularFile.h"
#include "mapdata/SphereMap.h"
#include "support/ImageBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

using namespace testsupport;

namespace {

constexpr size_t kLargestLayerBytes = size_t(kSphereMaxSide) * kSphereMaxSide * 2;

unsigned U16(const std::uint8_t *data, size_t size, qint64 at)
{
    const auto byte = [&](qint64 i) { return i >= 0 && i < qint64(size) ? unsigned(data[i]) : 0u; };
    return byte(at) | byte(at + 1) << 8;
}

// Where the first layer's header starts, as the format lays a map out: 256 bytes of header with
// the string count at 17, the strings (a 16-bit length, then the bytes), the layer up to its name
// length. Otherwise 8 bytes before the first 0x80 0x3F.
std::optional<qint64> ExpectedLayer(const std::uint8_t *data, size_t size)
{
    if (size >= 4 && std::memcmp(data, ".rmp", 4) == 0) {
        qint64 at = 256;
        bool whole = true;
        for (unsigned i = 0, count = U16(data, size, 17); i < count && whole; ++i) {
            whole = at + 2 <= qint64(size);
            at += 2 + U16(data, size, at);
        }
        if (whole && at + 32 <= qint64(size))
            return at;
    }
    const std::uint8_t *end = data + size;
    for (const std::uint8_t *at = data; size > 1 && at < end - 1; ++at) {
        at = static_cast<const std::uint8_t *>(std::memchr(at, 0x80, size_t(end - 1 - at)));
        if (!at)
            break;
        if (at[1] == 0x3F)
            return qint64(at - data) - 8;
    }
    return std::nullopt;
}

void CheckAgainstLayout(const SphereImport &result, const std::uint8_t *data, size_t size)
{
    const std::optional<qint64> layer = ExpectedLayer(data, size);
    const unsigned width = layer ? U16(data, size, *layer) : 0;
    const unsigned height = layer ? U16(data, size, *layer + 2) : 0;
    if (width == 0 || width > unsigned(kSphereMaxSide)) {
        FUZZ_REQUIRE(result.error == SphereImportError::TooWide);
        FUZZ_REQUIRE(result.mapData.empty());
        return;
    }
    if (height == 0 || height > unsigned(kSphereMaxSide)) {
        FUZZ_REQUIRE(result.error == SphereImportError::TooHigh);
        FUZZ_REQUIRE(result.mapData.empty());
        return;
    }
    FUZZ_REQUIRE(result.ok());
    FUZZ_REQUIRE(result.width == int(width) && result.height == int(height));
    FUZZ_REQUIRE(result.mapData.size() == size_t(width) * height * 2);
    // The bytes after the name as far as the file goes, then zeros.
    const qint64 tiles = *layer + 32 + U16(data, size, *layer + 30);
    const size_t present = size_t(std::clamp<qint64>(qint64(size) - tiles, 0, qint64(result.mapData.size())));
    FUZZ_REQUIRE(present == 0 || std::memcmp(result.mapData.data(), data + tiles, present) == 0);
    FUZZ_REQUIRE(std::all_of(result.mapData.begin() + std::ptrdiff_t(present), result.mapData.end(),
                             [](std::uint8_t b) { return b == 0; }));
}

bool SameImport(const SphereImport &a, const SphereImport &b)
{
    return a.error == b.error && a.width == b.width && a.height == b.height && a.mapData == b.mapData;
}

QByteArray LayerHeader(unsigned width, unsigned height, const QByteArray &name, bool parallaxOne)
{
    QByteArray header(32, '\0');
    PutLE(header, 0, width, 2);
    PutLE(header, 2, height, 2);
    if (parallaxOne)
        PutLE(header, 6, 0x3F800000u, 4);
    PutLE(header, 30, quint32(name.size()), 2);
    return header + name;
}

QByteArray Tiles(int count)
{
    QByteArray tiles;
    for (int n = 0; n < count; ++n)
        tiles += Bytes({n * 37, (n / 7) & 0xFF});
    return tiles;
}

// ".rmp", version 1, the strings, then the layers.
QByteArray Structured(const QList<QByteArray> &strings, const QByteArray &layers, int stringCount = -1)
{
    QByteArray file = Padded(QByteArray(".rmp"), 256);
    PutLE(file, 4, 1, 2);
    file[6] = 1;
    PutLE(file, 17, quint32(stringCount < 0 ? strings.size() : stringCount), 2);
    for (const QByteArray &s : strings)
        file += Bytes({int(s.size() & 0xFF), int(s.size() >> 8)}) + s;
    return file + layers;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    seeds.addFixtures(QStringLiteral("sphere"), {QStringLiteral("*.rmp")});
    const QByteArray small = LayerHeader(4, 3, "Base", false) + Tiles(12);
    seeds.add(QStringLiteral("one-layer"), Structured({"map.rts", "", ""}, small));
    seeds.add(QStringLiteral("two-layers"), Structured({"map.rts"}, small + LayerHeader(2, 2, "Top", true) + Tiles(4)));
    seeds.add(QStringLiteral("cut-in-tiles"), Structured({"map.rts"}, small).chopped(5));
    seeds.add(QStringLiteral("cut-before-name"), Structured({"map.rts"}, small).left(256 + 9 + 20));
    seeds.add(QStringLiteral("strings-past-end"), Structured({"map.rts"}, small, 900));
    seeds.add(QStringLiteral("claims-511x511"), Structured({}, LayerHeader(511, 511, "", false) + Tiles(3)));
    seeds.add(QStringLiteral("claims-65535-wide"), Structured({}, LayerHeader(0xFFFF, 1, "", false)));
    seeds.add(QStringLiteral("claims-512-high"), Structured({}, LayerHeader(20, 512, "", false)));
    seeds.add(QStringLiteral("marker-only"), QByteArray(10, 'x') + LayerHeader(3, 2, "n", true) + Tiles(6));
    seeds.add(QStringLiteral("marker-at-6"), Padded(Bytes({1, 1, 1, 1, 1, 1, 0x80, 0x3F}), 64));
    seeds.add(QStringLiteral("marker-at-0"), Padded(Bytes({0x80, 0x3F}), 64));
    seeds.add(QStringLiteral("no-marker"), QByteArray(300, 'j'));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    SphereImport fromMemory;
    {
        const LargestAllocation watch;
        fromMemory = ReadSphereMap(QByteArrayView(data, qsizetype(size)));
        // The map alone, and only once its size has passed the limits.
        FUZZ_REQUIRE(watch.bytes() == (fromMemory.ok() ? fromMemory.mapData.size() : 0));
    }
    FUZZ_REQUIRE(fromMemory.error != SphereImportError::Unreadable);
    CheckAgainstLayout(fromMemory, data, size);

    const QString path = WriteScratchFile(QStringLiteral("input.rmp"), data, size);
    FUZZ_REQUIRE(KindOfPath(path) == PathKind::Regular);
    SphereImport fromFile;
    {
        const LargestAllocation watch;
        fromFile = ReadSphereMapFile(path);
        FUZZ_REQUIRE(watch.bytes() <= kLargestLayerBytes);
    }
    FUZZ_REQUIRE(SameImport(fromFile, fromMemory));
    return 0;
}
