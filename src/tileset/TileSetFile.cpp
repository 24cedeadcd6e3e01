// Tile set header reading, size checks and decoding.
#include "tileset/TileSetFile.h"

#include "mapdata/HexFunctions.h"
#include "mapdata/RegularFile.h"
#include "mapview/TileDrawing.h"
#include "tileset/BitmapColours.h"
#include "tileset/GifColourNumbers.h"
#include "tileset/PngDecoder.h"

#include <QImageReader>
#include <cstdlib>

using namespace HexFunctions;

namespace {
qint64 hexField(const QString &hex)
{
    return static_cast<qint64>(hex.toULongLong(nullptr, 16));
}

qint64 signed16(const QString &hex)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(hex.toUInt(nullptr, 16)));
}

// The largest image any mode accepts: 1024 tiles of 8 x 8 pixels.
constexpr qint64 kMaxTileSetPixels = MaxTiles(ColourMode::Bpp4) * kTileSize * kTileSize;
static_assert(MaxTiles(ColourMode::Bpp4) >= MaxTiles(ColourMode::Bpp8)
              && MaxTiles(ColourMode::Bpp4) >= MaxTiles(ColourMode::Bpp8Text));

// What Qt's readers may allocate for a picture of that many pixels, in whole megabytes: 8 bytes a
// pixel at most, so a tile set's 1024 tiles need one.
int ReaderAllocationLimitMb(qint64 maxPixels)
{
    constexpr qint64 kMegabyte = 1024 * 1024;
    return int(std::max<qint64>(1, (maxPixels * 8 + kMegabyte - 1) / kMegabyte));
}

// Qt's allocation limit is one value for the whole program; it is lowered for one read only.
class ScopedReaderAllocationLimit {
public:
    explicit ScopedReaderAllocationLimit(int megabytes) : saved_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~ScopedReaderAllocationLimit() { QImageReader::setAllocationLimit(saved_); }
    ScopedReaderAllocationLimit(const ScopedReaderAllocationLimit &) = delete;
    ScopedReaderAllocationLimit &operator=(const ScopedReaderAllocationLimit &) = delete;

private:
    int saved_;
};

// The info header's height is a signed 32-bit field, negative for a top-down bitmap. The tile set
// is measured by the height of its picture, so a top-down bitmap is checked exactly as its
// bottom-up twin: by the low half of the field, without its sign.
qint64 BitmapHeight(const QString &path)
{
    const QString field = ReverseHexBytes(ReadHexFromFile(path, 22, 4, false, false));
    const bool topDown = field.toUInt(nullptr, 16) & 0x80000000u;
    const qint64 height = signed16(field.right(4));
    return topDown ? std::abs(height) : height;
}
} // namespace

TileSetKind TileSetKindFor(const QString &path)
{
    const QString ending = path.right(4).toLower();
    if (ending == QLatin1String(".png"))
        return TileSetKind::Png;
    if (ending == QLatin1String(".gif"))
        return TileSetKind::Gif;
    if (ending == QLatin1String(".bmp") || ending == QLatin1String(".dib"))
        return TileSetKind::Bitmap;
    return TileSetKind::Other;
}

TileSetSize ReadTileSetSize(const QString &path, TileSetKind kind)
{
    switch (kind) {
    case TileSetKind::Png:
        return {hexField(ReadHexFromFile(path, 16, 4, false, false)),
                hexField(ReadHexFromFile(path, 20, 4, false, false))};
    case TileSetKind::Gif:
        return {signed16(ReverseHexBytes(ReadHexFromFile(path, 6, 2, false, false))),
                signed16(ReverseHexBytes(ReadHexFromFile(path, 8, 2, false, false)))};
    case TileSetKind::Bitmap:
        return {signed16(ReverseHexBytes(ReadHexFromFile(path, 18, 2, false, false))), BitmapHeight(path)};
    case TileSetKind::Other:
        break;
    }
    const QSize size = QImageReader(path).size();
    return size.isValid() ? TileSetSize{size.width(), size.height()} : TileSetSize{};
}

TileSetCheck CheckTileSetSize(TileSetSize size, ColourMode mode)
{
    if (size.width % kTileSize > 0 || size.height % kTileSize > 0)
        return TileSetCheck::BadSize;
    // Both sides are multiples of the tile size here, so the count is exact.
    return size.tileCount() > MaxTiles(mode) ? TileSetCheck::TooManyTiles : TileSetCheck::Ok;
}

QImage DecodeTileSetImage(const QString &path, TileSetKind kind, TileSetSize headerSize)
{
    return DecodeTileSetPicture(path, kind, headerSize).picture;
}

DecodedPicture DecodeTileSetPicture(const QString &path, TileSetKind kind, TileSetSize headerSize)
{
    return DecodePictureFile(path, kind, headerSize, {kMaxTileSetPixels, false});
}

DecodedPicture DecodePictureFile(const QString &path, TileSetKind kind, TileSetSize headerSize,
                                 PictureDecoding decoding)
{
    const QSize expected(int(std::min<qint64>(std::llabs(headerSize.width), INT_MAX)),
                         int(std::min<qint64>(std::llabs(headerSize.height), INT_MAX)));
    if (qint64(expected.width()) * expected.height() > decoding.maxPixels)
        return {};

    DecodedPicture decoded;
    if (kind == TileSetKind::Png) {
        decoded = decoding.keepAlpha ? DecodePngPictureWithAlphaFile(path, decoding.maxPixels)
                                     : DecodePngPictureFile(path, decoding.maxPixels);
    } else {
        const ScopedReaderAllocationLimit limit(ReaderAllocationLimitMb(decoding.maxPixels));
        QImageReader reader(path);
        if (kind == TileSetKind::Bitmap)
            reader.setFormat("bmp");
        // Measured before decoding, so a file whose header undersells it is never decoded.
        if (reader.size().isValid() && reader.size() != expected)
            return {};
        decoded.picture = reader.read();
        if (kind == TileSetKind::Bitmap && reader.device() && reader.device()->seek(0))
            decoded.numbers = BitmapColourNumbers(decoded.picture, *reader.device());
    }
    if (decoded.picture.isNull() || decoded.picture.size() != expected)
        return {};
    decoded.picture = decoded.picture.convertToFormat(decoding.keepAlpha ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
    // Qt decodes a GIF to colours only; its numbers are read once the picture has passed every
    // check, so they are never decoded for a picture that is refused.
    if (kind == TileSetKind::Gif)
        decoded.numbers = DecodeGifColourNumbersFile(path, decoding.maxPixels);
    if (decoded.numbers.numbers.size() != expected)
        decoded.numbers = {};
    return decoded;
}

TileSetRead ReadTileSetFile(const QString &path, ColourMode mode)
{
    TileSetRead read;
    if (KindOfPath(path) == PathKind::Other) {
        read.verdict = TileSetVerdict::NotRegularFile;
        return read;
    }
    const TileSetKind kind = TileSetKindFor(path);
    read.size = ReadTileSetSize(path, kind);
    read.measured = true;
    switch (CheckTileSetSize(read.size, mode)) {
    case TileSetCheck::BadSize:
        read.verdict = TileSetVerdict::BadSize;
        return read;
    case TileSetCheck::TooManyTiles:
        read.verdict = TileSetVerdict::TooManyTiles;
        return read;
    case TileSetCheck::Ok:
        break;
    }
    DecodedPicture decoded = DecodeTileSetPicture(path, kind, read.size);
    read.image = std::move(decoded.picture);
    read.verdict = read.image.isNull() ? TileSetVerdict::InvalidPicture : TileSetVerdict::Loaded;
    if (read.verdict == TileSetVerdict::Loaded) {
        read.colourNumbers = std::move(decoded.numbers.numbers);
        read.colourTable = std::move(decoded.numbers.table);
    }
    return read;
}
