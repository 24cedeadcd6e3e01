// Looking around the map: the scroll bars move the map view and the palette map view together,
// and the cell markers of both views pulse while no button is held over them.
#include "app/frmMain.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QTimer>

void frmMain::scrollMapViews(Qt::Orientation orientation, int index)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const std::array<ScrollBar *, 2> &bars = horizontal ? HMapScroll : VMapScroll;
    const int value = bars[std::size_t(index)]->value();
    // Each step of a bar is one tile; 0 shows the map's left or top edge.
    for (PictureBox *view : {picTileMap, picPalMap}) {
        if (horizontal)
            view->move(8 * value, view->y());
        else
            view->move(view->x(), 8 * value);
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
    const int grow = phase == 1 ? 1 : -1;
    shpTileMap->resize(shpTileMap->width() + grow, shpTileMap->height() + grow);
    shpPalMap->resize(phase == 1 ? QSize(11, 11) : QSize(10, 10));
}

void frmMain::connectScrolling()
{
    for (int k = 0; k < 2; ++k) {
        connect(HMapScroll[std::size_t(k)], &QScrollBar::valueChanged, this,
                [this, k] { HMapScroll_Change(k); });
        connect(VMapScroll[std::size_t(k)], &QScrollBar::valueChanged, this,
                [this, k] { VMapScroll_Change(k); });
    }
    connect(tmrMaps, &QTimer::timeout, this, [this] { tmrMaps_Timer(); });
}
