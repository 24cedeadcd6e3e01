// The tile set and palette reads of the windowless commands.
#include "cli/CommandFiles.h"

#include "mapdata/YetAnotherModule.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteFile.h"
#include "palette/PaletteMessages.h"
#include "tileset/TileData.h"
#include "tileset/TileSetFile.h"

namespace {

// The reading of one byte tells a missing, unreadable or non-regular file with the same reasons
// that the map reads give.
FileStatus CheckReadable(const QString &path)
{
    // Only the status matters to the caller; the byte read is dropped.
    ByteBuffer firstByte;
    return YetAnotherModule::ReadFileBytes(path, firstByte, 0, 1);
}

} // namespace

void ReportFileFailure(QTextStream &err, Messages::CommandFile file, const QString &path, const QString &reason)
{
    err << Messages::FileFailureLine(file, path, reason);
    // QTextStream buffers what it is given, so without the flush the line could stay unseen until
    // the stream is next flushed or destroyed.
    err.flush();
}

std::optional<TileSet> LoadTileSet(const QString &path, ColourMode mode, QTextStream &err)
{
    // Checked before either reader runs, so a file that cannot be read is reported with its file
    // reason and not as a refused tile set.
    const FileStatus readable = CheckReadable(path);
    if (!readable.ok()) {
        ReportFileFailure(err, Messages::CommandFile::TileSet, path, readable.reason);
        return std::nullopt;
    }
    // The path alone picks the reader; the content has no say in it.
    if (IsTileDataPath(path)) {
        const TileDataRead data = ReadTileDataFile(path, mode);
        if (data.ok())
            return TileSetFromTileData(data.bytes, data.kind.bitsPerPixel, kFirstTileDataColumns,
                                       kMapViewBackground);
        ReportFileFailure(err, Messages::CommandFile::TileSet, path, Messages::TileDataRefusalReason(data, mode));
        return std::nullopt;
    }
    TileSetRead read = ReadTileSetFile(path, mode);
    if (read.verdict == TileSetVerdict::Loaded)
        return TileSet::FromPicture(read.image, read.colourNumbers, read.colourTable);
    ReportFileFailure(err, Messages::CommandFile::TileSet, path, Messages::TileSetRefusalReason(read, path, mode));
    return std::nullopt;
}

std::optional<PaletteSet> LoadPalettes(const QList<PaletteArgument> &files, const TileSet &tileSet,
                                       const QString &tileSetPath, QTextStream &err)
{
    PaletteSet palettes;
    // No files is a success: the caller gets an empty set, not nullopt. It comes before the check
    // below, so a tile set without colour numbers still passes when no palette is asked for.
    if (files.isEmpty())
        return palettes;
    if (!tileSet.isIndexed()) {
        ReportFileFailure(err, Messages::CommandFile::TileSet, tileSetPath, Messages::TileSetNotIndexed());
        return std::nullopt;
    }
    // The first refused file ends the loop, and the palettes placed before it are dropped with the
    // local set.
    for (const PaletteArgument &given : files) {
        const PaletteRead read = ReadPaletteFile(given.path, given.bank);
        if (!read.ok()) {
            ReportFileFailure(err, Messages::CommandFile::Palette, given.path, PaletteRefusalReason(read));
            return std::nullopt;
        }
        // With "--palette a.pal --palette b.pal:3", a.pal is placed at bank 0, then b.pal at bank
        // 3.
        palettes.place({given.path, given.bank, read.colours});
    }
    return palettes;
}
