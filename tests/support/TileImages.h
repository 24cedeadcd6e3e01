#pragma once
// Test pictures whose every pixel tells which tile it belongs to and where inside the tile it
// lies, so a wrong tile, a wrong mirror or a wrong row shows up in any pixel compared.
#include <QImage>
#include <QRgb>

namespace testsupport {

constexpr QRgb kBackground = 0xFF102030;

inline QRgb TilePixel(int tile, int x, int y)
{
    return 0xFF000000u | QRgb(tile << 6) | QRgb(y << 3) | QRgb(x);
}

// A picture of columns x rows tiles numbered left to right, top to bottom.
inline QImage TileSheet(int columns, int rows)
{
    QImage image(columns * 8, rows * 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, TilePixel((y / 8) * columns + x / 8, x % 8, y % 8));
    return image;
}

inline QImage Filled(int width, int height, QRgb colour = kBackground)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace testsupport
