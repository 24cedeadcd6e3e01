// The zoom of both map views: the View menu's entries, the pictures drawn scaled in their holders
// (the pictures themselves stay 1x), the markers following, and the scroll ranges, one tile a
// step at any zoom, computed from the holders' sizes as they are now.
#include "app/frmMain.h"
#include "editing/MapZoom.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QAction>

void frmMain::rescaleMarkers(QWidget *view, int from, int to)
{
    for (RectMarker *marker : view->findChildren<RectMarker *>(Qt::FindDirectChildrenOnly))
        marker->setGeometry(RescaledMarkerRect(marker->geometry(), from, to));
}

void frmMain::connectMapZoom()
{
    connect(mnuZoomIn, &QAction::triggered, this, &frmMain::mnuZoomIn_Click);
    connect(mnuZoomOut, &QAction::triggered, this, &frmMain::mnuZoomOut_Click);
    connect(mnuZoomActual, &QAction::triggered, this, &frmMain::mnuZoomActual_Click);
    enableZoomEntries();
}

void frmMain::mnuZoomIn_Click()
{
    setMapZoom(mapZoom_ + 1);
}

void frmMain::mnuZoomOut_Click()
{
    setMapZoom(mapZoom_ - 1);
}

void frmMain::mnuZoomActual_Click()
{
    setMapZoom(kSmallestZoom);
}

QPoint frmMain::mapTopLeftCell() const
{
    return QPoint(-HMapScroll[0]->value(), -VMapScroll[0]->value());
}

void frmMain::setMapZoom(int zoom)
{
    showMapZoom(ClampZoom(zoom), mapTopLeftCell());
}

void frmMain::zoomMapAbout(int zoom, QPoint at)
{
    zoom = ClampZoom(zoom);
    // Both views lie at the same place in their holders.
    showMapZoom(zoom, TopLeftKeepingPointedCell(at, picTileMap->pos(), mapZoom_, zoom));
}

void frmMain::showMapZoom(int zoom, QPoint topLeft)
{
    const int from = mapZoom_;
    if (zoom != from) {
        mapZoom_ = zoom;
        for (PictureBox *view : {picTileMap, picPalMap}) {
            view->setZoom(zoom);
            rescaleMarkers(view, from, zoom);
        }
    }
    fitMapScrollBars();
    // Bar 0 hands its value to bar 1; a value the bar already had moves nothing, so both views
    // are placed again in any case.
    HMapScroll[0]->setValue(-topLeft.x());
    VMapScroll[0]->setValue(-topLeft.y());
    scrollMapViews(Qt::Horizontal, 0);
    scrollMapViews(Qt::Vertical, 0);
    enableZoomEntries();
    updateStatusLine();
}

void frmMain::enableZoomEntries()
{
    mnuZoomIn->setEnabled(mapZoom_ < kLargestZoom);
    mnuZoomOut->setEnabled(mapZoom_ > kSmallestZoom);
    mnuZoomActual->setEnabled(mapZoom_ != kSmallestZoom);
}

QRect frmMain::mapMarkerRect(int column, int row, int width, int height) const
{
    return ZoomedBlockMarkerRect(column, row, width, height, mapZoom_);
}
