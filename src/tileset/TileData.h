#pragma once
// Console tile data as a tile set: the tiles exactly as video memory holds them (.4bpp, .8bpp),
// or LZ77-compressed as the games keep them (.4bpp.lz, .8bpp.lz), laid out in rows of a width the
// user chooses. A 4-bit tile is 32 bytes, row by row from the top, two pixels a byte with the left
// one in the low nibble; an 8-bit tile is 64 bytes, one a pixel. The ending alone gives the depth,
// in any mode: the mode only limits how many tiles may be read.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "mapdata/Lz77.h"
#include "mapdata/YetAnotherModule.h"
#include "mapview/TileDrawing.h"
#include "tileset/TileSet.h"

#include <QRgb>
#include <QString>
#include <QtGlobal>

struct TileDataKind {
    int bitsPerPixel = 0; // 4 or 8; 0 for a file that is not tile data
    bool compressed = false;

    bool isTileData() const { return bitsPerPixel != 0; }
    int tileBytes() const { return kTileSize * kTileSize * bitsPerPixel / 8; }
};

// Told by the path's ending in any case: ".4bpp", ".8bpp", ".4bpp.lz" or ".8bpp.lz".
TileDataKind TileDataKindFor(const QString &path);
inline bool IsTileDataPath(const QString &path)
{
    return TileDataKindFor(path).isTileData();
}

// Tiles a row: what the layout offers before the user has chosen any, and the widest it takes.
inline constexpr int kFirstTileDataColumns = 16;
inline constexpr int kMostTileDataColumns = 64;

enum class TileDataVerdict { Loaded, NotRegularFile, Unreadable, NotWholeTiles, TooManyTiles, Lz77Refused };

struct TileDataRead {
    TileDataVerdict verdict = TileDataVerdict::Unreadable;
    TileDataKind kind;
    // The tiles' bytes: the file's length, or what its stream makes once decompressed.
    qint64 length = 0;
    qint64 tileCount = 0; // length / the tile's bytes, where that is whole
    FileStatus file;      // why the file could not be read (Unreadable)
    Lz77Decoded lz77;     // the stream's refusal (Lz77Refused), without bytes
    ByteBuffer bytes;     // the tiles, only when Loaded

    bool ok() const { return verdict == TileDataVerdict::Loaded; }
};

// The checks on the tiles' length alone, in their order: whole tiles, one at least, then no more
// tiles than the mode numbers. Loaded (with no bytes) when both pass.
TileDataRead CheckTileDataLength(qint64 length, TileDataKind kind, ColourMode mode);

// The tiles a file's bytes hold, checked for the mode. A compressed file is decoded to at most the
// mode's tiles: a stream longer than the longest that makes them, or whose header gives more, is
// refused before anything is decoded.
TileDataRead ReadTileData(ByteBuffer fileBytes, TileDataKind kind, ColourMode mode);

// The same from the file at path, whose ending gives the kind: a device, a pipe or a folder is
// refused unread, and the file's length is checked before a byte of it is read.
TileDataRead ReadTileDataFile(const QString &path, ColourMode mode);

// The tiles laid out tilesPerRow a row (1 to 64; anything else is taken as the nearest of them),
// numbered row by row from the top left. The picture shows colour number n in grey: n x 17 for
// 4-bit tiles, n for 8-bit ones; the places past the last tile show background, their numbers 0.
// The tile set is indexed with that grey table, its tile count that of the bytes (whole tiles
// assumed; a tail short of a tile is left out, and so is any tile past the 1024 an entry can
// number).
TileSet TileSetFromTileData(const ByteBuffer &tiles, int bitsPerPixel, int tilesPerRow, QRgb background);

// The same tiles laid out anew, tilesPerRow a row (1 to 64, as above): picture and colour numbers
// keep every tile's pixels, the tile count and the depth stay, the new empty places show
// background. A tile set that is not tile data is returned as it is.
TileSet LayOutTiles(const TileSet &tiles, int tilesPerRow, QRgb background);
