// The windowless commands: the map checks of the editor's open commands (the tile set's are in
// CommandFiles), the render of the map view and the palette map, and writing the results through
// QSaveFile, a map compressed where its name asks for it as the editor's save does.
#include "cli/ExportCommands.h"
#include "app/Messages.h"
#include "cli/CommandFiles.h"
#include "cli/ImportCommand.h"

#include "mapdata/KeepRatioSizes.h"
#include "mapdata/MapEntry.h"
#include "mapdata/MapFile.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapdata/SphereMap.h"
#include "mapdata/YetAnotherModule.h"
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteSet.h"
#include "palette/PaletteStrip.h"

#include <QBuffer>
#include <QImageWriter>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The checks of the editor's raw open: a compressed map's stream, the mode's length limits, and a
// size to show it at.
std::optional<RawMapRead> LoadMap(const QString &path, ColourMode mode, QTextStream &err)
{
    RawMapRead read = ReadMapFile(path, mode);
    if (read.verdict == RawMapVerdict::Accepted)
        return read;
    ReportFileFailure(err, Messages::CommandFile::Map, path, Messages::RawMapRefusalReason(read, read.length, mode));
    return std::nullopt;
}

// The map's stored bytes written as the editor's save writes them: compressed for a name in .lz.
bool WriteMap(const ByteBuffer &stored, const QString &path, QTextStream &err)
{
    const FileStatus written = YetAnotherModule::WriteFileBytes(path, MapFileBytes(stored, path));
    if (!written.ok()) {
        ReportFileFailure(err, Messages::CommandFile::Output, path, written.reason);
        return false;
    }
    return true;
}

bool WritePng(const QImage &picture, const QString &path, QTextStream &err)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        ReportFileFailure(err, Messages::CommandFile::Output, path, writer.errorString());
        return false;
    }
    // The one file writer of the program: a temporary file beside the target, renamed over it
    // once complete, and never over a folder or a device.
    const FileStatus written =
        YetAnotherModule::WriteFileBytes(path, ByteBuffer(encoded.cbegin(), encoded.cend()));
    if (!written.ok()) {
        ReportFileFailure(err, Messages::CommandFile::Output, path, written.reason);
        return false;
    }
    return true;
}

} // namespace

QImage RenderMapPicture(const TileSet &tileSet, const ByteBuffer &mapData, MapSize size,
                        ColourMode mode, RealColourSources *realColours)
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
    RenderMapImage(picture, entries, mode, tileSet, kMapViewBackground, {}, realColours);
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
    const std::optional<TileSet> tileSet = LoadTileSet(request.tileSetPath, request.mode, err);
    if (!tileSet)
        return kExitFileRefused;
    const std::optional<RawMapRead> map = LoadMap(request.mapPath, request.mode, err);
    if (!map)
        return kExitFileRefused;
    const std::optional<PaletteSet> palettes = LoadPalettes(request.palettes, *tileSet, request.tileSetPath, err);
    if (!palettes)
        return kExitFileRefused;

    MapSize size = map->firstSize;
    if (request.size) {
        // The editor shows a raw map only at the sizes of its list.
        const std::vector<MapSize> sizes =
            KeepRatioSizesForBytes(qint64(map->bytes.size()), BytesPerEntry(request.mode));
        if (std::find(sizes.begin(), sizes.end(), *request.size) == sizes.end()) {
            err << Messages::SizeNotOfMapLine(*request.size, request.mapPath, sizes);
            return kExitWrongUse;
        }
        size = *request.size;
    }

    // The map row by row, as the editor keeps it after reading the file at this size.
    const ByteBuffer entries = MapFromStoredBytes(
        map->bytes, size, StoresInScreenblocks(request.screenblocks, size, BytesPerEntry(request.mode)));
    // Drawn as the window draws with Real Colours ticked.
    std::unique_ptr<RealColourSources> realColours;
    if (!palettes->isEmpty()) {
        realColours = std::make_unique<RealColourSources>();
        realColours->setSource(*tileSet, palettes->colours(), request.mode);
    }
    QImage picture = RenderMapPicture(*tileSet, entries, size, request.mode, realColours.get());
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
        out << Messages::SizeLine(size);
    return kExitSuccess;
}

int ImportRmp(const CommandLine &request, QTextStream &out, QTextStream &err)
{
    const SphereImport imported = ReadSphereMapFile(request.mapPath);
    if (!imported.ok()) {
        ReportFileFailure(err, Messages::CommandFile::SphereMap, request.mapPath,
               Messages::SphereMapRefusalReason(imported, request.mapPath));
        return kExitFileRefused;
    }
    // The layer becomes a 4BPP raw map; one that the editor's raw open would refuse (too short,
    // too long, or with no width and height of 8 or more) is not written at all.
    const qint64 length = qint64(imported.mapData.size());
    if (!RawMapOpensAgain(length, ColourMode::Bpp4)) {
        ReportFileFailure(err, Messages::CommandFile::SphereMap, request.mapPath,
               Messages::MapCannotBeOpenedAgain(length, ColourMode::Bpp4));
        return kExitFileRefused;
    }
    if (!WriteMap(imported.mapData, request.outputPath, err))
        return kExitFileRefused;
    out << Messages::SizeLine({imported.width, imported.height});
    return kExitSuccess;
}

int ConvertMap(const CommandLine &request, QTextStream &, QTextStream &err)
{
    // The entries go over in the order the file has them: no size is chosen, so nothing is read
    // in screenblocks or put back so.
    const std::optional<RawMapRead> map = LoadMap(request.mapPath, request.mode, err);
    if (!map)
        return kExitFileRefused;
    return WriteMap(map->bytes, request.outputPath, err) ? kExitSuccess : kExitFileRefused;
}

int RunWithoutWindow(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandLineParse parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        err << Messages::WrongUseLines(parsed.error);
        return kExitWrongUse;
    }
    switch (parsed.request.command) {
    case CommandKind::ShowHelp:
        out << parsed.helpText;
        return kExitSuccess;
    case CommandKind::ShowVersion:
        out << Messages::VersionLine();
        return kExitSuccess;
    case CommandKind::ExportPng:
        return ExportPng(parsed.request, out, err);
    case CommandKind::ListSizes:
        return ListSizes(parsed.request, out, err);
    case CommandKind::ImportRmp:
        return ImportRmp(parsed.request, out, err);
    case CommandKind::ConvertMap:
        return ConvertMap(parsed.request, out, err);
    case CommandKind::ImportPicture:
        return ImportPicture(parsed.request, out, err);
    case CommandKind::StartEditor:
        break;
    }
    err << Messages::WrongUseLines(Messages::NoCommandGiven());
    return kExitWrongUse;
}
