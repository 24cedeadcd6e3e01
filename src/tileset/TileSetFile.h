#pragma once
// Reading a tile set image: its size from the file header, the checks against the 8-pixel grid
// and the mode's tile limit, and decoding it into pixels.
#include "mapdata/ColourMode.h"
#include "tileset/ColourNumbers.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

enum class TileSetKind { Png, Gif, Bitmap, Other };

// Told apart by the last four characters of the path, in lower case.
TileSetKind TileSetKindFor(const QString &path);

struct TileSetSize {
    qint64 width = 0;
    qint64 height = 0;

    // The tiles of a picture of this size: (width / 8) x (height / 8), the count the mode's
    // limit and its message speak of. Sides below 2^32 cannot overflow it.
    qint64 tileCount() const { return (width / 8) * (height / 8); }
};

// PNG: the IHDR width and height, unsigned 32-bit big-endian. GIF: the logical screen size,
// BMP/DIB: the low halves of the info header's width and height, all signed 16-bit little-endian;
// a top-down bitmap (negative 32-bit height) gives its height without the sign. Unreadable bytes
// count as 0. Any other file is measured by the size the image reader finds in it (0 x 0 when it
// finds none).
TileSetSize ReadTileSetSize(const QString &path, TileSetKind kind);

enum class TileSetCheck { Ok, BadSize, TooManyTiles };

// The size check comes first: both sides must be multiples of 8 (a negative remainder passes);
// then the tile count against the mode's limit (exactly the limit is accepted).
TileSetCheck CheckTileSetSize(TileSetSize size, ColourMode mode);

// Decodes the image; a null image when it cannot be read or when its pixel size is not the size
// its header gave (taken without sign), so a tile set never holds more tiles than the checks let
// through. A header promising more pixels than 1024 tiles is refused before decoding, and no
// reader may allocate more than such a picture needs.
QImage DecodeTileSetImage(const QString &path, TileSetKind kind, TileSetSize headerSize);

// The same decoding, with the colour numbers of an indexed picture beside its colours: a PNG of
// colour type 3 at any bit depth, a BMP with a colour table (1, 4 or 8 bits a pixel), a GIF whose
// first image covers its screen. The colours are exactly those DecodeTileSetImage gives.
DecodedPicture DecodeTileSetPicture(const QString &path, TileSetKind kind, TileSetSize headerSize);

// How a picture other than a tile set is decoded: the most pixels its header may promise, and
// whether the file's transparency is kept (a Format_ARGB32 picture) or dropped (Format_RGB32).
struct PictureDecoding {
    qint64 maxPixels = 0;
    bool keepAlpha = false;
};

// The decoding above for such a picture, by the same rules; a tile set is decoded with at most
// 1024 tiles' pixels and its alpha dropped. Qt's readers may allocate 8 bytes for each pixel.
DecodedPicture DecodePictureFile(const QString &path, TileSetKind kind, TileSetSize headerSize,
                                 PictureDecoding decoding);

enum class TileSetVerdict { Loaded, NotRegularFile, BadSize, TooManyTiles, InvalidPicture };

struct TileSetRead {
    TileSetVerdict verdict = TileSetVerdict::InvalidPicture;
    // The header's size; not read (0 x 0, measured false) for a path that is not a regular file.
    bool measured = false;
    TileSetSize size;
    QImage image; // only when Loaded
    // Only when Loaded, and only for an indexed picture: its numbers (Format_Indexed8, the size of
    // image) and its colour table (see ColourNumbers).
    QImage colourNumbers;
    QList<QRgb> colourTable;
};

// Every check of opening a tile set, in its order: a device, a pipe or a folder is refused before
// anything is read (reading one could never end), then the size check, the tile check and the
// decoding.
TileSetRead ReadTileSetFile(const QString &path, ColourMode mode);
