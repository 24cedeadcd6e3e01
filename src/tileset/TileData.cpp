// Console tile data: its kinds, the checks on its length, and its tiles laid out as a tile set.
#include "tileset/TileData.h"

#include "tileset/ColourNumbers.h"

#include <algorithm>
#include <cstring>

namespace {

// No entry numbers more tiles than this, in any mode.
constexpr qint64 kMostTiles = MaxTiles(ColourMode::Bpp4);

struct Ending {
    QLatin1String text;
    TileDataKind kind;
};

// No ending here is the tail of another (".4bpp.lz" does not end in ".4bpp"), so at most one entry
// matches a path and their order is free.
constexpr Ending kEndings[] = {
    {QLatin1String(".4bpp"), {4, false}},
    {QLatin1String(".8bpp"), {8, false}},
    {QLatin1String(".4bpp.lz"), {4, true}},
    {QLatin1String(".8bpp.lz"), {8, true}},
};

// The greys a tile set without a palette shows: the full range over the depth's numbers.
QList<QRgb> GreyTable(int bitsPerPixel)
{
    const int count = 1 << bitsPerPixel;
    // Whole for both depths in use: 255 / 15 = 17 for 4 bits and 255 / 255 = 1 for 8, so the
    // highest number comes out exactly white.
    const int step = 255 / (count - 1);
    QList<QRgb> table;
    table.reserve(count);
    for (int n = 0; n < count; ++n)
        table.append(qRgb(n * step, n * step, n * step));
    return table;
}

// Zero and negative widths become 1, which keeps EmptyLayout and PlaceOf from dividing by zero.
int ClampedColumns(int tilesPerRow)
{
    return std::clamp(tilesPerRow, 1, kMostTileDataColumns);
}

// The picture and the plane of numbers for tileCount tiles laid out columns a row, every place
// background (number 0) until a tile is put there.
struct Layout {
    QImage picture;
    QImage numbers;
};

Layout EmptyLayout(qint64 tileCount, int columns, QRgb background)
{
    // Rounded up so that a part-filled last row gets its space: 17 tiles at 16 columns give (17 +
    // 15) / 16 = 2 rows.
    const qint64 rows = (tileCount + columns - 1) / columns;
    const QSize size(columns * kTileSize, int(rows) * kTileSize);
    Layout layout{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_Indexed8)};
    // A new QImage's pixels are uninitialised and the callers write only places that hold a tile,
    // so both planes are filled first. Format_RGB32 keeps 0xFF in its top byte, whatever alpha
    // background carries.
    layout.picture.fill(background | 0xFF000000u);
    layout.numbers.fill(0);
    return layout;
}

// The top left pixel of the tile's place: at 16 columns, tile 17 lies at (8, 8).
QPoint PlaceOf(qint64 tile, int columns)
{
    return QPoint(int(tile % columns) * kTileSize, int(tile / columns) * kTileSize);
}

// The tile count is passed in, not measured from the picture, whose size also covers the empty
// places of the last row.
TileSet Finished(Layout layout, const QList<QRgb> &table, qint64 tileCount, int bitsPerPixel)
{
    ColourNumbers numbers = WithColourTable(std::move(layout.numbers), table);
    TileSet tiles;
    tiles.picture = std::move(layout.picture);
    tiles.colourNumbers = std::move(numbers.numbers);
    tiles.colourTable = std::move(numbers.table);
    tiles.tileCount = tileCount;
    tiles.tileDataBits = bitsPerPixel;
    return tiles;
}

} // namespace

TileDataKind TileDataKindFor(const QString &path)
{
    for (const Ending &ending : kEndings)
        if (path.endsWith(ending.text, Qt::CaseInsensitive))
            return ending.kind;
    // The default kind has 0 bits a pixel and so 0 bytes a tile, which CheckTileDataLength refuses
    // as NotWholeTiles.
    return {};
}

TileDataRead CheckTileDataLength(qint64 length, TileDataKind kind, ColourMode mode)
{
    TileDataRead read;
    read.kind = kind;
    read.length = length;
    const int tileBytes = kind.tileBytes();
    // The tile's size is tested first, because the remainder by 0 is undefined.
    if (tileBytes <= 0 || length <= 0 || length % tileBytes != 0) {
        read.verdict = TileDataVerdict::NotWholeTiles;
        return read;
    }
    read.tileCount = length / tileBytes;
    // The count stays filled in when it is too high, so a caller can still tell how many tiles
    // there were.
    read.verdict = read.tileCount > MaxTiles(mode) ? TileDataVerdict::TooManyTiles : TileDataVerdict::Loaded;
    return read;
}

TileDataRead ReadTileData(ByteBuffer fileBytes, TileDataKind kind, ColourMode mode)
{
    if (!kind.compressed) {
        TileDataRead read = CheckTileDataLength(qint64(fileBytes.size()), kind, mode);
        if (read.ok())
            read.bytes = std::move(fileBytes);
        return read;
    }
    // The stream may make no more than the mode's tiles: its length and its header are checked
    // against that before anything is decoded.
    Lz77Decoded decoded = DecompressLz77(fileBytes, qint64(MaxTiles(mode)) * kind.tileBytes());
    if (!decoded.ok()) {
        TileDataRead read;
        read.kind = kind;
        read.verdict = TileDataVerdict::Lz77Refused;
        read.lz77 = std::move(decoded);
        return read;
    }
    // The limit given to the decoder bounds the length only from above, so whole tiles are still
    // checked here: 40 decoded bytes of 4-bit data are refused.
    TileDataRead read = CheckTileDataLength(qint64(decoded.bytes.size()), kind, mode);
    if (read.ok())
        read.bytes = std::move(decoded.bytes);
    return read;
}

TileSet TileSetFromTileData(const ByteBuffer &tiles, int bitsPerPixel, int tilesPerRow, QRgb background)
{
    if (bitsPerPixel != 4 && bitsPerPixel != 8)
        return {};
    const TileDataKind kind{bitsPerPixel, false};
    // Rounding down keeps the loop's reads inside the buffer: 70 bytes of 4-bit data give 70 / 32
    // = 2 tiles, and the last 6 bytes are left alone.
    const qint64 tileCount = std::min<qint64>(qint64(tiles.size()) / kind.tileBytes(), kMostTiles);
    const int columns = ClampedColumns(tilesPerRow);
    if (tileCount == 0)
        return {};

    const QList<QRgb> greys = GreyTable(bitsPerPixel);
    Layout layout = EmptyLayout(tileCount, columns, background);
    const std::uint8_t *tile = tiles.data();
    for (qint64 t = 0; t < tileCount; ++t, tile += kind.tileBytes()) {
        const QPoint at = PlaceOf(t, columns);
        for (int y = 0; y < kTileSize; ++y) {
            // The number plane has one byte a pixel and the picture four, so the picture's row is
            // cast to QRgb before x is added.
            uchar *numbers = layout.numbers.scanLine(at.y() + y) + at.x();
            auto *colours = reinterpret_cast<QRgb *>(layout.picture.scanLine(at.y() + y)) + at.x();
            if (bitsPerPixel == 8) {
                std::memcpy(numbers, tile + y * kTileSize, kTileSize);
            } else {
                const std::uint8_t *row = tile + y * (kTileSize / 2);
                for (int x = 0; x < kTileSize; x += 2) {
                    // The low nibble is the left pixel: a byte of 0x21 gives number 1, then number
                    // 2.
                    numbers[x] = row[x / 2] & 0x0F;
                    numbers[x + 1] = row[x / 2] >> 4;
                }
            }
            // Runs after the numbers are written, since it reads them back. They reach at most 15
            // or 255, the last index of the grey table for that depth.
            for (int x = 0; x < kTileSize; ++x)
                colours[x] = greys[numbers[x]];
        }
    }
    return Finished(std::move(layout), greys, tileCount, bitsPerPixel);
}

TileSet LayOutTiles(const TileSet &tiles, int tilesPerRow, QRgb background)
{
    // This is 0 for a picture narrower than a tile; the check below turns that away before PlaceOf
    // divides by it.
    const int oldColumns = tiles.tilesPerRow();
    // Every tile must have its place in the old layout, its numbers beside its colours.
    if (!tiles.isTileData() || !tiles.isIndexed() || oldColumns < 1 || tiles.tileCount < 1
        || qint64(oldColumns) * tiles.tileRows() < tiles.tileCount
        || tiles.colourNumbers.size() != tiles.picture.size())
        return tiles;
    const int columns = ClampedColumns(tilesPerRow);
    Layout layout = EmptyLayout(tiles.tileCount, columns, background);
    const QImage colours = tiles.picture.convertToFormat(QImage::Format_RGB32);
    // A tile keeps its index and only its place changes: going from 16 columns to 8, tile 20 moves
    // from pixel (32, 8) to (32, 16).
    for (qint64 t = 0; t < tiles.tileCount; ++t) {
        const QPoint from = PlaceOf(t, oldColumns);
        const QPoint to = PlaceOf(t, columns);
        CopyTile(layout.picture, to.x(), to.y(), colours, from.x(), from.y(), 0);
        for (int y = 0; y < kTileSize; ++y)
            std::memcpy(layout.numbers.scanLine(to.y() + y) + to.x(),
                        tiles.colourNumbers.constScanLine(from.y() + y) + from.x(), kTileSize);
    }
    // The set's own colour table is carried over, so the numbers keep their meaning and the
    // colours are not reset to grey.
    return Finished(std::move(layout), tiles.colourTable, tiles.tileCount, tiles.tileDataBits);
}
