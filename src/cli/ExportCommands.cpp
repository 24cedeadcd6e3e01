// The windowless commands: the tile set and map checks of the editor's open commands, the
// render of the map view and the palette map, and writing the results through QSaveFile.
#include "cli/ExportCommands.h"
#include "app/Messages.h"
#include "mapdata/Captions.h"

#include "mapdata/KeepRatioSizes.h"
#include "mapdata/MapEntry.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapdata/SphereMap.h"
#include "mapdata/YetAnotherModule.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteStrip.h"
#include "tileset/TileSetFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <optional>

namespace {

// One failure, one line: "orvel: map 'level.raw': reason". The editor's messages break their
// lines with CR LF for its message boxes; here they run on with a space.
void Report(QTextStream &err, const QString &what, const QString &path, QString reason)
{
    reason.replace(QLatin1String("\r\n"), QLatin1String(" "));
    err << "orvel: " << what << " '" << QDir::toNativeSeparators(path) << "': " << reason << '\n';
    err.flush();
}

// The reading of one byte tells a missing, unreadable or non-regular file with the same reasons
// that the map reads give.
FileStatus CheckReadable(const QString &path)
{
    ByteBuffer firstByte;
    return YetAnotherModule::ReadFileBytes(path, firstByte, 0, 1);
}

// The checks of the editor's Open TileSet, in its order (one function serves both): the 8-pixel
// grid, the mode's tile limit, then a decode whose size must match the header.
std::optional<QImage> LoadTileSet(const QString &path, ColourMode mode, QTextStream &err)
{
    const QString what = QStringLiteral("tile set");
    const FileStatus readable = CheckReadable(path);
    if (!readable.ok()) {
        Report(err, what, path, readable.reason);
        return std::nullopt;
    }
    TileSetRead read = ReadTileSetFile(path, mode);
    switch (read.verdict) {
    case TileSetVerdict::Loaded:
        return std::move(read.image);
    case TileSetVerdict::NotRegularFile:
        Report(err, what, path, Messages::NotRegularFile(path).text);
        break;
    case TileSetVerdict::BadSize:
        Report(err, what, path,
               Messages::TileSetNotMultipleOfEight(read.size.width, read.size.height).text);
        break;
    case TileSetVerdict::TooManyTiles:
        Report(err, what, path,
               Messages::TileSetTooManyTiles(mode, read.size.width, read.size.height).text);
        break;
    case TileSetVerdict::InvalidPicture:
        Report(err, what, path,
               QStringLiteral("Invalid picture! It cannot be decoded, or its size is not the one "
                              "its header gives."));
        break;
    }
    return std::nullopt;
}

// The checks of the editor's raw open: the mode's length limits, and a size to show it at.
std::optional<RawMapRead> LoadMap(const QString &path, ColourMode mode, QTextStream &err)
{
    const QString what = QStringLiteral("map");
    RawMapRead read = ReadRawMapFile(path, mode);
    const qint64 length = QFileInfo(path).size();
    switch (read.verdict) {
    case RawMapVerdict::Accepted:
        return read;
    case RawMapVerdict::Unreadable:
        Report(err, what, path, read.file.reason);
        break;
    case RawMapVerdict::OutsideLengthLimits: {
        const RawMapLengthLimits limits = RawMapLengthLimitsFor(mode);
        Report(err, what, path,
               QStringLiteral("A %1 map is %2 to %3 bytes long; this file has %4.")
                   .arg(ModeName(mode))
                   .arg(limits.shortest)
                   .arg(limits.longest)
                   .arg(length));
        break;
    }
    case RawMapVerdict::NoSizeFits:
        if (length % BytesPerEntry(mode) != 0)
            Report(err, what, path,
                   QStringLiteral("Its %1 bytes are not a whole number of %2-byte %3 entries.")
                       .arg(length)
                       .arg(BytesPerEntry(mode))
                       .arg(ModeName(mode)));
        else
            Report(err, what, path,
                   QStringLiteral("Its %1 entries fit no width x height of at least 8 x 8 tiles.")
                       .arg(length / BytesPerEntry(mode)));
        break;
    }
    return std::nullopt;
}

QString SizeList(const std::vector<MapSize> &sizes)
{
    QStringList items;
    for (const MapSize &size : sizes)
        items << SizeItemText(size);
    return items.join(QLatin1String(", "));
}

bool WritePng(const QImage &picture, const QString &path, QTextStream &err)
{
    const QString what = QStringLiteral("output");
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        Report(err, what, path, writer.errorString());
        return false;
    }
    // The one file writer of the program: a temporary file beside the target, renamed over it
    // once complete, and never over a folder or a device.
    const FileStatus written =
        YetAnotherModule::WriteFileBytes(path, ByteBuffer(encoded.cbegin(), encoded.cend()));
    if (!written.ok()) {
        Report(err, what, path, written.reason);
        return false;
    }
    return true;
}

} // namespace

QImage RenderMapPicture(const TileSet &tileSet, const ByteBuffer &mapData, MapSize size,
                        ColourMode mode)
{
    QImage picture(size.width * kTileSize, size.height * kTileSize, QImage::Format_RGB32);
    picture.fill(kMapViewBackground);
    ByteBuffer entries = mapData;
    if (HasSixteenBitEntries(mode)) {
        // The editor asks about tile numbers past the tile set's count and replaces them. Here
        // they are aimed at the count itself, a number the renderer draws as an empty cell
        // without asking; the copy is drawn, the map is left as it is.
        const qint64 tileCount = tileSet.tileCount;
        for (std::size_t i = 0; i + 1 < entries.size(); i += 2) {
            const unsigned value = unsigned(entries[i]) | (unsigned(entries[i + 1]) << 8);
            if ((value & kTileMask) > tileCount) {
                const unsigned aimed = (value & ~kTileMask) | unsigned(tileCount);
                entries[i] = std::uint8_t(aimed & 0xFF);
                entries[i + 1] = std::uint8_t(aimed >> 8);
            }
        }
    }
    RenderMapImage(picture, entries, mode, tileSet, kMapViewBackground, {});
    return picture;
}

QImage RenderPaletteMapPicture(const QImage &mapPicture, const ByteBuffer &mapData, int opacity)
{
    QImage palMap(mapPicture.size(), QImage::Format_RGB32);
    palMap.fill(kMapViewBackground);
    RenderPaletteMapImage(palMap, mapPicture, mapData, ColourMode::Bpp4, PaletteStripImage(),
                          opacity);
    return palMap;
}

int ExportPng(const CommandLine &request, QTextStream &, QTextStream &err)
{
    const std::optional<QImage> tileSet = LoadTileSet(request.tileSetPath, request.mode, err);
    if (!tileSet)
        return kExitFileRefused;
    const std::optional<RawMapRead> map = LoadMap(request.mapPath, request.mode, err);
    if (!map)
        return kExitFileRefused;

    MapSize size = map->firstSize;
    if (request.size) {
        // The editor shows a raw map only at the sizes of its list.
        const std::vector<MapSize> sizes =
            KeepRatioSizesForBytes(qint64(map->bytes.size()), BytesPerEntry(request.mode));
        if (std::find(sizes.begin(), sizes.end(), *request.size) == sizes.end()) {
            err << "orvel: --size " << SizeItemText(*request.size) << " does not fit map '"
                << QDir::toNativeSeparators(request.mapPath) << "', which takes "
                << SizeList(sizes) << ".\n";
            return kExitWrongUse;
        }
        size = *request.size;
    }

    // The map row by row, as the editor keeps it after reading the file at this size.
    const ByteBuffer entries = MapFromStoredBytes(
        map->bytes, size, StoresInScreenblocks(request.screenblocks, size, BytesPerEntry(request.mode)));
    QImage picture = RenderMapPicture(TileSet::FromPicture(*tileSet), entries, size, request.mode);
    if (request.paletteMap)
        picture = RenderPaletteMapPicture(picture, entries, request.opacity);
    return WritePng(picture, request.outputPath, err) ? kExitSuccess : kExitFileRefused;
}

int ListSizes(const CommandLine &request, QTextStream &out, QTextStream &err)
{
    const std::optional<RawMapRead> map = LoadMap(request.mapPath, request.mode, err);
    if (!map)
        return kExitFileRefused;
    for (const MapSize &size :
         KeepRatioSizesForBytes(qint64(map->bytes.size()), BytesPerEntry(request.mode)))
        out << SizeItemText(size) << '\n';
    return kExitSuccess;
}

int ImportRmp(const CommandLine &request, QTextStream &out, QTextStream &err)
{
    const SphereImport imported = ReadSphereMapFile(request.mapPath);
    if (!imported.ok()) {
        Report(err, QStringLiteral("Sphere map"), request.mapPath,
               imported.error == SphereImportError::Unreadable
                   ? imported.reason
                   : SphereImportMessage(imported, request.mapPath));
        return kExitFileRefused;
    }
    const FileStatus written = YetAnotherModule::WriteFileBytes(request.outputPath, imported.mapData);
    if (!written.ok()) {
        Report(err, QStringLiteral("output"), request.outputPath, written.reason);
        return kExitFileRefused;
    }
    out << SizeItemText({imported.width, imported.height}) << '\n';
    return kExitSuccess;
}

int RunWithoutWindow(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandLineParse parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        err << "orvel: " << parsed.error << "\nTry 'orvel --help' for more information.\n";
        return kExitWrongUse;
    }
    switch (parsed.request.command) {
    case CommandKind::ShowHelp:
        out << parsed.helpText;
        return kExitSuccess;
    case CommandKind::ShowVersion:
        out << VersionText() << '\n';
        return kExitSuccess;
    case CommandKind::ExportPng:
        return ExportPng(parsed.request, out, err);
    case CommandKind::ListSizes:
        return ListSizes(parsed.request, out, err);
    case CommandKind::ImportRmp:
        return ImportRmp(parsed.request, out, err);
    case CommandKind::StartEditor:
        break;
    }
    err << "orvel: No command given.\nTry 'orvel --help' for more information.\n";
    return kExitWrongUse;
}
