// The colour blend of the palette map overlay: exact integer arithmetic per channel.
#include "mapdata/YetAnotherModule.h"

#include <algorithm>

namespace YetAnotherModule {
namespace {

inline int BlendChannel(int a, int b, int weight)
{
    return (a * weight + b * (255 - weight) + 127) / 255;
}

// The picture as 32-bit pixels, converted only when it is stored another way.
QImage As32Bit(const QImage &image)
{
    return image.depth() == 32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QRgb BlendColour(QRgb a, QRgb b, int weight)
{
    const int w = weight & 0xFF;
    return qRgb(BlendChannel(qRed(a), qRed(b), w), BlendChannel(qGreen(a), qGreen(b), w),
                BlendChannel(qBlue(a), qBlue(b), w));
}

void BlendRect(QImage &target, int targetX, int targetY, int size, const QImage &tileSource,
               int tileX, int tileY, const QImage &swatchSource, int swatchX, int swatchY,
               int weight)
{
    if (size <= 0 || target.isNull())
        return;
    // Shallow copies first: if a source shares the target's pixels, writing detaches the target
    // and the copies keep the pixels as they were.
    const QImage tiles = As32Bit(tileSource);
    const QImage swatches = As32Bit(swatchSource);
    if (target.depth() != 32)
        target = target.convertToFormat(QImage::Format_RGB32);

    // The part of the square that lies inside all three images.
    // In 64 bits, so that no position, however far out, overflows.
    const auto span = [](int x0, int extent, std::int64_t &from, std::int64_t &to) {
        from = std::max(from, -std::int64_t(x0));
        to = std::min(to, std::int64_t(extent) - x0);
    };
    std::int64_t dx0 = 0, dx1 = size, dy0 = 0, dy1 = size;
    span(targetX, target.width(), dx0, dx1);
    span(tileX, tiles.width(), dx0, dx1);
    span(swatchX, swatches.width(), dx0, dx1);
    span(targetY, target.height(), dy0, dy1);
    span(tileY, tiles.height(), dy0, dy1);
    span(swatchY, swatches.height(), dy0, dy1);
    if (dx0 >= dx1 || dy0 >= dy1)
        return;

    const int width = int(dx1 - dx0);
    for (int dy = int(dy0); dy < int(dy1); ++dy) {
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(targetY + dy)) + (targetX + int(dx0));
        const auto *tile =
            reinterpret_cast<const QRgb *>(tiles.constScanLine(tileY + dy)) + (tileX + int(dx0));
        const auto *swatch = reinterpret_cast<const QRgb *>(swatches.constScanLine(swatchY + dy))
                             + (swatchX + int(dx0));
        for (int i = 0; i < width; ++i)
            to[i] = BlendColour(swatch[i], tile[i], weight);
    }
}

} // namespace YetAnotherModule
