// Picture files to import: their size checks and decoding.
#include "import/PictureFile.h"

#include "mapdata/RegularFile.h"

namespace {
// Reads a picture for import in steps of rising cost: the kind of path, the size in the header,
// then the decoding. Each step that fails returns at once with its verdict, so a picture too large
// is never decoded.
constexpr qint64 kMaxPicturePixels = qint64(kMaxPictureTiles) * 64;
} // namespace

// Counts in tiles of 8 x 8: with a limit of 4096, 512 x 512 is 64 x 64 tiles and just passes,
// while 520 x 512 is 4160 and does not.
PictureSizeCheck CheckPictureSize(qint64 width, qint64 height)
{
    if (width % 8 != 0 || height % 8 != 0 || width < kMinPictureSide || height < kMinPictureSide)
        return PictureSizeCheck::BadSize;
    // Dividing each side first keeps the count free of overflow for any 32-bit side.
    return (width / 8) * (height / 8) > kMaxPictureTiles ? PictureSizeCheck::TooManyTiles
                                                         : PictureSizeCheck::Ok;
}

PictureRead ReadPictureFile(const QString &path)
{
    PictureRead read;
    switch (KindOfPath(path)) {
    case PathKind::Other:
        read.verdict = PictureVerdict::NotRegularFile;
        return read;
    // The verdict starts as Unreadable, so it is already right here.
    case PathKind::Missing:
        return read;
    case PathKind::Regular:
        break;
    }
    const TileSetKind kind = TileSetKindFor(path);
    read.size = ReadTileSetSize(path, kind);
    switch (CheckPictureSize(read.size.width, read.size.height)) {
    case PictureSizeCheck::BadSize:
        read.verdict = PictureVerdict::BadSize;
        return read;
    case PictureSizeCheck::TooManyTiles:
        read.verdict = PictureVerdict::TooManyTiles;
        return read;
    case PictureSizeCheck::Ok:
        break;
    }
    DecodedPicture decoded = DecodePictureFile(path, kind, read.size, {kMaxPicturePixels, true});
    // The verdict stays Unreadable, but the size from the header remains in the result.
    if (decoded.picture.isNull())
        return read;
    read.verdict = PictureVerdict::Read;
    read.picture.pixels = std::move(decoded.picture);
    read.picture.numbers = std::move(decoded.numbers);
    return read;
}
