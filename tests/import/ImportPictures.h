#pragma once
// Pictures for the import's tests, drawn pixel by pixel from a function of the place, and the
// colours they are drawn in: each distinct on the console, written as 8-bit values whose low bits
// vary, so that nothing passes by comparing 8-bit values.
#include "import/ImportPicture.h"
#include "import/PictureImport.h"

#include <QImage>
#include <QList>
#include <QRgb>

#include <functional>

namespace importtest {

// Colour n (0 to 32766) of a set that the console tells apart: console colour n + 1, with low bits
// that follow n.
inline QRgb Colour(int n)
{
    const int v = n + 1;
    const int low = n % 8;
    return qRgb((v & 31) << 3 | low, ((v >> 5) & 31) << 3 | (7 - low), ((v >> 10) & 31) << 3 | low);
}

// A colour no Colour(n) is on the console: console colour 0, with low bits set.
inline QRgb Backdrop()
{
    return qRgb(3, 5, 1);
}

// What a colour is written as: each channel's top 5 bits, widened as v * 255 / 31.
inline QRgb Written(QRgb colour)
{
    const auto widen = [](int v) { return (v >> 3) * 255 / 31; };
    return qRgb(widen(qRed(colour)), widen(qGreen(colour)), widen(qBlue(colour)));
}

inline QImage Pixels(int width, int height, const std::function<QRgb(int, int)> &colourAt)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}

inline ImportPicture Picture(int width, int height, const std::function<QRgb(int, int)> &colourAt)
{
    return {Pixels(width, height, colourAt), {}};
}

// An indexed picture: its numbers, and its colours looked up in the table.
inline ImportPicture IndexedPicture(int width, int height, const QList<QRgb> &table,
                                    const std::function<int(int, int)> &numberAt)
{
    QImage numbers(width, height, QImage::Format_Indexed8);
    QList<QRgb> filled = table;
    filled.resize(256, qRgb(0, 0, 0));
    numbers.setColorTable(filled);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            numbers.scanLine(y)[x] = uchar(numberAt(x, y));
    ImportPicture picture;
    picture.pixels = numbers.convertToFormat(QImage::Format_ARGB32);
    picture.numbers = {numbers, table};
    return picture;
}

// The number the tile set holds at pixel (x, y) of tile t.
inline int TileNumber(const ImportResult &result, int t, int x, int y)
{
    const int across = result.tileSet.width() / 8;
    return result.tileSet.constScanLine((t / across) * 8 + y)[(t % across) * 8 + x];
}

// Entry n of the map, row by row.
inline int Entry(const ImportResult &result, int n)
{
    if (result.mode == ColourMode::Bpp8)
        return result.map[std::size_t(n)];
    return result.map[std::size_t(2 * n)] | result.map[std::size_t(2 * n + 1)] << 8;
}

inline int EntryTile(const ImportResult &result, int n) { return Entry(result, n) & 0x3FF; }
inline int EntryBank(const ImportResult &result, int n) { return Entry(result, n) >> 12; }
inline int EntryFlips(const ImportResult &result, int n) { return (Entry(result, n) >> 10) & 3; }

} // namespace importtest
