// Looking around the map: the scroll bars move the map view and the palette map view together,
// and the cell markers of both views pulse while no button is held over them.
#include "app/frmMain.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QTimer>

void frmMain::scrollMapViews(Qt::Orientation orientation, int index)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const std::array<ScrollBar *, 2> &bars = horizontal ? HMapScroll : VMapScroll;
    const int value = bars[std::size_t(index)]->value();
    // Each step of a bar is one tile at the views' zoom; 0 shows the map's left or top edge.
    const int offset = kTileSize * mapZoom_ * value;
    for (PictureBox *view : {picTileMap, picPalMap}) {
        if (horizontal)
            view->move(offset, view->y());
        else
            view->move(view->x(), offset);
    }
    // The other view's bar follows; its own handler hands this bar the same value, which
    // changes nothing, so the exchange ends there.
    bars[std::size_t(1 - index)]->setValue(value);
}

void frmMain::HMapScroll_Change(int index)
{
    scrollMapViews(Qt::Horizontal, index);
}

void frmMain::VMapScroll_Change(int index)
{
    scrollMapViews(Qt::Vertical, index);
}

void frmMain::tmrMaps_Timer()
{
    state.mapPulsePhase = state.mapPulsePhase + 1 == 2 ? 0 : state.mapPulsePhase + 1;
    const int phase = state.mapPulsePhase;
    shpTileMap->setBorderWidth(phase + 1);
    shpPalMap->setBorderWidth(phase + 1);
    // The map's marker frames the block painted last, so it grows and shrinks from the size that
    // gave it; the palette map's marker always frames one cell.
    const int grow = phase == 1 ? 1 : -1;
    shpTileMap->resize(shpTileMap->width() + grow, shpTileMap->height() + grow);
    shpPalMap->resize(mapMarkerRect(0, 0).size() + QSize(phase, phase));
}

void frmMain::connectScrolling()
{
    for (int k = 0; k < 2; ++k) {
        connect(HMapScroll[std::size_t(k)], &QScrollBar::valueChanged, this,
                [this, k] { HMapScroll_Change(k); });
        connect(VMapScroll[std::size_t(k)], &QScrollBar::valueChanged, this,
                [this, k] { VMapScroll_Change(k); });
    }
    connect(tmrMaps, &QTimer::timeout, this, &frmMain::tmrMaps_Timer);
}
