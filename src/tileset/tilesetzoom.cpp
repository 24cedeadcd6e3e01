// The zoom of the tile set view, apart from the map views': its three View entries, the picture
// drawn scaled in its holder, its markers following and its scroll range, a tile a step.
#include "app/frmMain.h"
#include "editing/MapZoom.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"

#include <QAction>

void frmMain::connectTileSetZoom()
{
    connect(mnuTileSetZoomIn, &QAction::triggered, this, &frmMain::mnuTileSetZoomIn_Click);
    connect(mnuTileSetZoomOut, &QAction::triggered, this, &frmMain::mnuTileSetZoomOut_Click);
    connect(mnuTileSetZoomActual, &QAction::triggered, this, &frmMain::mnuTileSetZoomActual_Click);
    enableTileSetZoomEntries();
}

void frmMain::mnuTileSetZoomIn_Click()
{
    setTileSetZoom(tileSetZoom_ + 1);
}

void frmMain::mnuTileSetZoomOut_Click()
{
    setTileSetZoom(tileSetZoom_ - 1);
}

void frmMain::mnuTileSetZoomActual_Click()
{
    setTileSetZoom(kSmallestZoom);
}

QPoint frmMain::tileSetTopLeftTile() const
{
    return QPoint(-HTSScroll->value(), -VTSScroll->value());
}

void frmMain::setTileSetZoom(int zoom)
{
    showTileSetZoom(ClampZoom(zoom), tileSetTopLeftTile());
}

void frmMain::zoomTileSetAbout(int zoom, QPoint at)
{
    zoom = ClampZoom(zoom);
    showTileSetZoom(zoom, TopLeftKeepingPointedCell(at, picTileSet->pos(), tileSetZoom_, zoom));
}

void frmMain::showTileSetZoom(int zoom, QPoint topLeft)
{
    const int from = tileSetZoom_;
    if (zoom != from) {
        tileSetZoom_ = zoom;
        picTileSet->setZoom(zoom);
        rescaleMarkers(picTileSet, from, zoom);
    }
    fitTileSetScrollBars();
    HTSScroll->setValue(-topLeft.x());
    VTSScroll->setValue(-topLeft.y());
    // Values the bars already had move nothing: the view is placed again in any case.
    HTSScroll_Change();
    VTSScroll_Change();
    enableTileSetZoomEntries();
}

void frmMain::enableTileSetZoomEntries()
{
    mnuTileSetZoomIn->setEnabled(tileSetZoom_ < kLargestZoom);
    mnuTileSetZoomOut->setEnabled(tileSetZoom_ > kSmallestZoom);
    mnuTileSetZoomActual->setEnabled(tileSetZoom_ != kSmallestZoom);
}

QRect frmMain::tileSetMarkerRect(int column, int row, int width, int height) const
{
    return ZoomedBlockMarkerRect(column, row, width, height, tileSetZoom_);
}
