// What the tile data reader's verdicts mean, for the window and the command line, and the
// question of the width tile data is laid out in.
#include "app/Messages.h"

#include "tileset/TileData.h"

#include <QDir>

namespace {

// Tile data verdicts become a box for the window or a bare reason for the command line, and both
// take the sentence about partial tiles from this helper. With 32-byte tiles, a file of 100 bytes
// holds three tiles and 4 bytes over, and the sentence quotes both 32 and 100. The reasons leave
// out the path, which only the boxes name.
QString notWholeTiles(const TileDataRead &read)
{
    const QString tiles = QStringLiteral("Tile data is made of whole %1-byte tiles (%2 bits a pixel), one at least; ")
                              .arg(read.kind.tileBytes())
                              .arg(read.kind.bitsPerPixel);
    // The parentheses let the length fill whichever text is chosen; the first part has had its own
    // markers filled already.
    return tiles + (read.kind.compressed ? QStringLiteral("this file's LZ77 stream makes %1 bytes.")
                                         : QStringLiteral("this file has %1 bytes."))
                       .arg(read.length);
}

} // namespace

namespace Messages {

// The offered width is passed on unchecked; AskNumber brings it into range before its dialog shows
// it.
NumberRequest TileDataWidthQuestion(int offered)
{
    return {QStringLiteral("TileSet Width"),
            QStringLiteral("Tiles a row (1 to %1):").arg(kMostTileDataColumns), offered, 1,
            kMostTileDataColumns};
}

MsgRequest TileDataRefusal(const TileDataRead &read, const QString &path, ColourMode mode)
{
    switch (read.verdict) {
    case TileDataVerdict::Loaded:
        return {};
    case TileDataVerdict::NotRegularFile:
        return NotRegularFile(path);
    case TileDataVerdict::Unreadable:
        return FileUnreadable(path, read.file.reason);
    case TileDataVerdict::NotWholeTiles:
        // The path is filled in before the sentence is joined on, so a "%1" inside the path is not
        // taken for a marker.
        return {QStringLiteral("Could not read \"%1\" as tile data:\r\n").arg(QDir::toNativeSeparators(path))
                    + notWholeTiles(read),
                MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
    case TileDataVerdict::TooManyTiles:
        return TileSetTooManyTiles(mode, read.tileCount);
    case TileDataVerdict::Lz77Refused:
        break;
    }
    return {Lz77RefusalText(read.lz77, path), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
}

QString TileDataRefusalReason(const TileDataRead &read, ColourMode mode)
{
    switch (read.verdict) {
    case TileDataVerdict::Loaded:
        return {};
    case TileDataVerdict::NotRegularFile:
        return QStringLiteral("It is not a regular file (a device, a pipe or a folder).");
    case TileDataVerdict::Unreadable:
        return read.file.reason;
    case TileDataVerdict::NotWholeTiles:
        return notWholeTiles(read);
    case TileDataVerdict::TooManyTiles:
        return TileSetTooManyTiles(mode, read.tileCount).text;
    case TileDataVerdict::Lz77Refused:
        break;
    }
    return Lz77RefusalReason(read.lz77);
}

} // namespace Messages
