// Sphere map import: finding the first layer, checking its size and taking its tile indices.
#include "mapdata/SphereMap.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Where things are in a Sphere map: the file header is 256 bytes, its string count sits at
// byte 17, and the strings (a 16-bit length, then the bytes) follow the header. Layer fields
// are counted from the start of the layer header.
constexpr qint64 kStringCountAt = 17;
constexpr qint64 kStringsStart = 256;
constexpr qint64 kLayerWidthAt = 0;
constexpr qint64 kLayerHeightAt = 2;
constexpr qint64 kLayerMarkerAt = 6 + 2; // upper half of the first float field
constexpr qint64 kLayerNameLengthAt = 30;
constexpr qint64 kLayerNameAt = 32;

// Bytes outside the file read as 0, as do the missing halves of fields cut off by its end.
unsigned ByteAt(QByteArrayView file, qint64 at)
{
    return at >= 0 && at < file.size() ? std::uint8_t(file[at]) : 0u;
}

unsigned U16At(QByteArrayView file, qint64 at)
{
    return ByteAt(file, at) | (ByteAt(file, at + 1) << 8);
}

// The first layer where the format puts it: after the header and every string.
std::optional<qint64> FirstLayerByLayout(QByteArrayView file)
{
    if (!file.startsWith(QByteArrayView(".rmp")))
        return std::nullopt;
    const unsigned strings = U16At(file, kStringCountAt);
    qint64 at = kStringsStart;
    for (unsigned i = 0; i < strings; ++i) {
        // A table running past the end of the file is not what the header claims.
        if (at + 2 > file.size())
            return std::nullopt;
        at += 2 + U16At(file, at);
    }
    // The layer header must be whole up to its name length; the name and tiles may be cut off.
    if (at + kLayerNameAt > file.size())
        return std::nullopt;
    return at;
}

// Files without that structure: the first 0x80 0x3F is taken as the marker. The layer then
// starts 8 bytes earlier, possibly before the file does.
std::optional<qint64> FirstLayerByMarker(QByteArrayView file)
{
    const qsizetype marker = file.indexOf(QByteArrayView("\x80\x3F"));
    if (marker < 0)
        return std::nullopt;
    return qint64(marker) - kLayerMarkerAt;
}

SphereImport Refused(SphereImportError error)
{
    SphereImport result;
    result.error = error;
    return result;
}

SphereImport CannotRead(const QString &reason)
{
    SphereImport result = Refused(SphereImportError::Unreadable);
    result.reason = reason;
    return result;
}

// A pipe or a device could block the open or never end; a folder holds no map.
SphereImport NotARegularFile()
{
    return CannotRead(QStringLiteral("It is not a regular file (a device, a pipe or a folder)."));
}

} // namespace

SphereImport ReadSphereMap(QByteArrayView file)
{
    std::optional<qint64> layer = FirstLayerByLayout(file);
    if (!layer)
        layer = FirstLayerByMarker(file);
    if (!layer)
        return Refused(SphereImportError::TooWide);

    const unsigned width = U16At(file, *layer + kLayerWidthAt);
    const unsigned height = U16At(file, *layer + kLayerHeightAt);
    if (width == 0 || width > unsigned(kSphereMaxSide))
        return Refused(SphereImportError::TooWide);
    if (height == 0 || height > unsigned(kSphereMaxSide))
        return Refused(SphereImportError::TooHigh);

    // The name is skipped unread; the tile indices follow it and are already 4BPP entries in
    // the console's byte order.
    const qint64 start = *layer + kLayerNameAt + U16At(file, *layer + kLayerNameLengthAt);
    const qint64 count = qint64(width) * height * 2;
    const qint64 present = std::clamp<qint64>(file.size() - start, 0, count);

    SphereImport result;
    result.width = int(width);
    result.height = int(height);
    result.mapData.reserve(std::size_t(count));
    if (present > 0) {
        const auto *layerTiles = reinterpret_cast<const std::uint8_t *>(file.data()) + start;
        result.mapData.assign(layerTiles, layerTiles + present);
    }
    result.mapData.resize(std::size_t(count), 0);
    return result;
}

SphereImport ReadSphereMapFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return NotARegularFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CannotRead(file.errorString());
    if (file.isSequential()) // replaced by something else since it was looked at
        return NotARegularFile();
    // A device that reports no size (an empty file, a pipe) is taken as empty rather than read
    // without end.
    const qint64 size = file.size();
    if (size <= 0)
        return ReadSphereMap(QByteArrayView());
    if (uchar *mapped = file.map(0, size)) {
        SphereImport result = ReadSphereMap(QByteArrayView(mapped, size));
        file.unmap(mapped);
        return result;
    }
    const QByteArray bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        return CannotRead(file.errorString());
    return ReadSphereMap(bytes);
}
