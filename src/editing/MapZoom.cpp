// Turning screen pixels of a zoomed map view into cells and pixels, and the scroll range.
#include "editing/MapZoom.h"

#include "mapview/TileDrawing.h"

#include <algorithm>
#include <utility>

namespace {

// The quotient rounded towards minus infinity; divisor > 0.
int FloorDivide(int dividend, int divisor)
{
    const int q = dividend / divisor;
    return dividend % divisor < 0 ? q - 1 : q;
}

} // namespace

int ClampZoom(int zoom)
{
    return std::clamp(zoom, kSmallestZoom, kLargestZoom);
}

int ScreenToPicture(int screen, int zoom)
{
    return FloorDivide(screen, ClampZoom(zoom));
}

int ScreenToCell(int screen, int zoom)
{
    return FloorDivide(screen, kTileSize * ClampZoom(zoom));
}

int MapScrollFarEnd(int cells, int zoom, int holderSide)
{
    const qint64 step = qint64(kTileSize) * ClampZoom(zoom);
    const qint64 view = step * cells;
    if (view <= qint64(holderSide) + 1)
        return 0;
    return -int((view - holderSide + step - 1) / step);
}

QRect ZoomedBlockMarkerRect(int column, int row, int width, int height, int zoom)
{
    const int cell = kTileSize * ClampZoom(zoom);
    return QRect(cell * column - kMarkerOutset, cell * row - kMarkerOutset, cell * width + 2 * kMarkerOutset,
                 cell * height + 2 * kMarkerOutset);
}

namespace {
// One side of a marker: where its inside begins (a multiple of the zoom where a marker was put)
// and how long it is.
std::pair<int, int> rescaledSide(int start, int length, int fromZoom, int toZoom)
{
    const int cell = kTileSize * fromZoom;
    const int inside = start + kMarkerOutset;
    const int newStart = FloorDivide(inside * toZoom, fromZoom) - kMarkerOutset;
    const int inner = length - 2 * kMarkerOutset;
    // The pulse adds or takes a pixel or two: far less than half a cell.
    const int cells = FloorDivide(inner + cell / 2, cell);
    const int pulse = inner - cells * cell;
    return {newStart, cells * kTileSize * toZoom + pulse + 2 * kMarkerOutset};
}
} // namespace

QPoint TopLeftKeepingPointedCell(QPoint at, QPoint viewAt, int fromZoom, int toZoom)
{
    const QPoint pointed(ScreenToCell(at.x() - viewAt.x(), fromZoom), ScreenToCell(at.y() - viewAt.y(), fromZoom));
    const QPoint cellsBefore(ScreenToCell(at.x(), toZoom), ScreenToCell(at.y(), toZoom));
    return pointed - cellsBefore;
}

QRect RescaledMarkerRect(QRect marker, int fromZoom, int toZoom)
{
    fromZoom = ClampZoom(fromZoom);
    toZoom = ClampZoom(toZoom);
    if (fromZoom == toZoom)
        return marker;
    const auto [left, width] = rescaledSide(marker.x(), marker.width(), fromZoom, toZoom);
    const auto [top, height] = rescaledSide(marker.y(), marker.height(), fromZoom, toZoom);
    return QRect(left, top, width, height);
}
