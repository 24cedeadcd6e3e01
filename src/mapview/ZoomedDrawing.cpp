// Scaling a picture into a zoomed view's screen pixels a row at a time, and its grid lines.
#include "mapview/ZoomedDrawing.h"

#include "editing/MapZoom.h"

#include <algorithm>
#include <cstring>

namespace {

bool isThirtyTwoBit(const QImage &image)
{
    return image.depth() == 32;
}

// The mean of two colours, a channel at a time, rounded down; the result is opaque.
QRgb halfway(QRgb pixel, QRgb line)
{
    return qRgb((qRed(pixel) + qRed(line)) / 2, (qGreen(pixel) + qGreen(line)) / 2,
                (qBlue(pixel) + qBlue(line)) / 2);
}

// How far screen position s (view coordinates, maybe negative) lies past the last line before
// it, with a line every period screen pixels.
int pastLine(int s, int period)
{
    return ((s % period) + period) % period;
}

} // namespace

void DrawZoomed(QImage &out, QRect area, const QImage &picture, QPoint at, int zoom)
{
    if (!isThirtyTwoBit(out) || !isThirtyTwoBit(picture) || area.isEmpty())
        return;
    zoom = ClampZoom(zoom);
    // The picture's place in screen pixels, cut to the area and to out.
    const QRect placed(at * zoom, picture.size() * zoom);
    const QRect drawn = placed.intersected(area).intersected(QRect(area.topLeft(), out.size()));
    if (drawn.isEmpty())
        return;
    const int width = drawn.width();
    int lastRow = -1;
    const QRgb *lastOut = nullptr;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        auto *target = reinterpret_cast<QRgb *>(out.scanLine(y - area.top())) + (drawn.left() - area.left());
        const int row = ScreenToPicture(y - placed.top(), zoom);
        if (row == lastRow) {
            // Every screen row of a picture row is the same: copied from the one above.
            std::memcpy(target, lastOut, std::size_t(width) * sizeof(QRgb));
            continue;
        }
        const auto *source = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        if (zoom == 1) {
            // A picture pixel a screen pixel, as a view with its grid lines on at 1x draws.
            std::memcpy(target, source + (drawn.left() - placed.left()), std::size_t(width) * sizeof(QRgb));
            continue;
        }
        int column = ScreenToPicture(drawn.left() - placed.left(), zoom);
        // The first square may be cut by the area's left edge.
        int run = zoom - (drawn.left() - placed.left() - zoom * column);
        for (int x = 0; x < width; run = zoom, ++column) {
            const int n = std::min(run, width - x);
            std::fill_n(target + x, n, source[column]);
            x += n;
        }
        lastRow = row;
        lastOut = target;
    }
}

void BlendZoomedGrid(QImage &out, QRect area, int zoom, int spacing, QRgb colour, bool lineAtZero)
{
    if (!isThirtyTwoBit(out) || area.isEmpty() || spacing < 1)
        return;
    const int period = ClampZoom(zoom) * spacing;
    const QRect inOut = area.intersected(QRect(area.topLeft(), out.size()));
    // The first line column at or after the area's left edge.
    const int firstColumn = (period - pastLine(inOut.left(), period)) % period;
    const int width = inOut.width();
    for (int y = inOut.top(); y <= inOut.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y - area.top())) + (inOut.left() - area.left());
        if (pastLine(y, period) == 0 && (lineAtZero || y != 0)) {
            for (int x = 0; x < width; ++x)
                row[x] = halfway(row[x], colour);
            continue;
        }
        for (int x = firstColumn; x < width; x += period)
            if (lineAtZero || inOut.left() + x != 0)
                row[x] = halfway(row[x], colour);
    }
}
