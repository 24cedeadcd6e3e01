// Reading a tile data file: refused unread when it is no regular file or its length cannot be
// right, then read whole and checked again on the bytes, in case it changed in between.
#include "tileset/TileData.h"

#include "mapdata/RegularFile.h"

#include <QFileInfo>

TileDataRead ReadTileDataFile(const QString &path, ColourMode mode)
{
    const TileDataKind kind = TileDataKindFor(path);
    TileDataRead refused;
    refused.kind = kind;
    if (KindOfPath(path) == PathKind::Other) {
        refused.verdict = TileDataVerdict::NotRegularFile;
        return refused;
    }
    const QFileInfo info(path);
    if (info.isFile()) {
        if (kind.compressed) {
            const qint64 limit = qint64(MaxTiles(mode)) * kind.tileBytes();
            Lz77Decoded checked = CheckLz77Length(info.size(), limit);
            if (!checked.ok()) {
                refused.verdict = TileDataVerdict::Lz77Refused;
                refused.lz77 = std::move(checked);
                return refused;
            }
        } else {
            const TileDataRead checked = CheckTileDataLength(info.size(), kind, mode);
            if (!checked.ok())
                return checked;
        }
    }
    ByteBuffer bytes;
    refused.file = YetAnotherModule::ReadFileBytes(path, bytes);
    if (!refused.file.ok()) {
        refused.verdict = refused.file.fault == FileFault::NotARegularFile ? TileDataVerdict::NotRegularFile
                                                                           : TileDataVerdict::Unreadable;
        return refused;
    }
    return ReadTileData(std::move(bytes), kind, mode);
}
