// The tile set view: taking a tile or a block as the brush, its mirroring and preview, the hover
// marker, scrolling, the selection size buttons and the pulse of the selection marker.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace {
// A marker framing a block of w x h tiles lies on the pixels just outside it.
QSize markerSize(int w, int h)
{
    return QSize(8 * w + 2, 8 * h + 2);
}

void resizeBy(QWidget *w, int dw, int dh)
{
    w->resize(w->width() + dw, w->height() + dh);
}
} // namespace

std::array<QWidget *, 3> frmMain::blockSizedMarkers() const
{
    return {shpTileSet, shpTileSetHover, shpTileMapHover};
}

void frmMain::picTileSet_MouseDown(int button, int /*shift*/, int x, int y)
{
    const int W = picTileSet->width();
    const int H = picTileSet->height();
    // A press near the right or bottom edge takes the block that ends there.
    if (!ClampBlockPosition(W, H, state.selWidth, state.selHeight, x, y))
        return;
    if (button != 1 && button != 4)
        return;
    if (W < 8 || H < 8)
        return; // no whole tile to take

    tmrTileSet->stop();
    shpTileSet->hide();

    const int c = x / 8;
    const int r = y / 8;

    QImage &buffer = picSelected->image();
    buffer.fill(picSelected->backColor());
    for (int j = 0; j < state.selHeight; ++j)
        for (int i = 0; i < state.selWidth; ++i)
            CopyTile(buffer, 8 * i, 8 * j, picTileSet->image(), 8 * (c + i), 8 * (r + j), 0);

    shpTileSet->move(8 * c - 1, 8 * r - 1);
    frmTileSet->setTitle(TileSetCaption(c, r));
    const int tile = c + r * (W / 8);
    lblTileNr->setText(TileNumberLabel(tile));

    if (colourMode() == ColourMode::Bpp4) {
        const bool multiTile = state.selWidth >= 2 || state.selHeight >= 2;
        FlipPicture(picSelected, flipNumber(state.flipCode), multiTile);
        if (button == 4) {
            // The middle button fills the whole map with the clicked tile alone.
            cmdResetSel_Click();
            fillWholeMap();
        }
    }

    picSelected_Click();
    picTileSet_MouseUp();
}

void frmMain::picTileSet_MouseMove(int buttons, int /*shift*/, int x, int y)
{
    if (!ClampBlockPosition(picTileSet->width(), picTileSet->height(), state.selWidth,
                            state.selHeight, x, y)) {
        shpTileSetHover->hide();
        return;
    }

    // The hover marker shows the block a press would take, without the pulse.
    shpTileSetHover->setGeometry(QRect(QPoint(8 * (x / 8) - 1, 8 * (y / 8) - 1),
                                       markerSize(state.selWidth, state.selHeight)));
    shpTileSetHover->show();
    shpTileSetHover->raise();

    if (buttons != 0)
        picTileSet_MouseDown(buttons, 0, x, y);
}

void frmMain::picTileSet_MouseUp()
{
    shpTileSet->show();
    tmrTileSet->start();
}

void frmMain::hideTileSetHover()
{
    shpTileSetHover->hide();
}

void frmMain::VTSScroll_Change()
{
    picTileSet->move(picTileSet->x(), 8 * VTSScroll->value());
}

void frmMain::HTSScroll_Change()
{
    picTileSet->move(8 * HTSScroll->value(), picTileSet->y());
}

void frmMain::cmdIncW_Click()
{
    stepSelectionSize(1, 0);
}

void frmMain::cmdIncH_Click()
{
    stepSelectionSize(0, 1);
}

void frmMain::cmdDecW_Click()
{
    stepSelectionSize(-1, 0);
}

void frmMain::cmdDecH_Click()
{
    stepSelectionSize(0, -1);
}

void frmMain::stepSelectionSize(int dw, int dh)
{
    // Up to the smaller of the map and the tile set, down to one tile; a refused step changes
    // nothing at all.
    if (dw > 0 && (state.selWidth + 1 > mapWidth() || state.selWidth + 1 > picTileSet->width() / 8))
        return;
    if (dh > 0 && (state.selHeight + 1 > mapHeight() || state.selHeight + 1 > picTileSet->height() / 8))
        return;
    if ((dw < 0 && state.selWidth == 1) || (dh < 0 && state.selHeight == 1))
        return;

    // A block touching the right or bottom edge grows towards the top left, so it still ends
    // at the edge.
    if (dw > 0 && shpTileSet->x() + shpTileSet->width() + 6 > picTileSet->width())
        shpTileSet->move(shpTileSet->x() - 8, shpTileSet->y());
    if (dh > 0 && shpTileSet->y() + shpTileSet->height() + 6 > picTileSet->height())
        shpTileSet->move(shpTileSet->x(), shpTileSet->y() - 8);

    state.selWidth = std::int16_t(state.selWidth + dw);
    state.selHeight = std::int16_t(state.selHeight + dh);
    picSelected->setPictureSize(8 * state.selWidth, 8 * state.selHeight);
    picTileSet_MouseDown(1, 0, shpTileSet->x() + 2, shpTileSet->y() + 2);
    for (QWidget *m : blockSizedMarkers())
        resizeBy(m, 8 * dw, 8 * dh);
}

void frmMain::cmdResetSel_Click()
{
    state.selWidth = 1;
    state.selHeight = 1;
    for (QWidget *m : blockSizedMarkers())
        m->resize(markerSize(1, 1));
    shpTileMap->resize(markerSize(1, 1));
    picSelected->setPictureSize(8, 8);
    picTileSet_MouseDown(1, 0, shpTileSet->x() + 2, shpTileSet->y() + 2);
}

void frmMain::chkFlipH_Click()
{
    // Mirroring undoes itself, so the same number serves ticking and clearing the box.
    FlipPicture(picSelected, 1, state.selWidth >= 2 || state.selHeight >= 2);
    picSelected_Click();
}

void frmMain::chkFlipV_Click()
{
    FlipPicture(picSelected, 10, state.selWidth >= 2 || state.selHeight >= 2);
    picSelected_Click();
}

void frmMain::chkFlipMulti_Click()
{
    state.flipTilesOnly = chkFlipMulti->isChecked();
    picTileSet_MouseDown(1, 0, shpTileSet->x() + 1, shpTileSet->y() + 1);
}

void frmMain::picSelected_Click()
{
    StretchTile6x(picBig->image(), picSelected->image());
    picBig->update();
}

void frmMain::tmrTileSet_Timer()
{
    state.tileSetPulsePhase = state.tileSetPulsePhase + 1 == 2 ? 0 : state.tileSetPulsePhase + 1;
    shpTileSet->setBorderWidth(state.tileSetPulsePhase + 1);
    // Sized from the block rather than by +1/-1 steps, so a size change between two ticks can
    // never leave the marker a pixel off.
    shpTileSet->resize(markerSize(state.selWidth, state.selHeight)
                       + QSize(state.tileSetPulsePhase, state.tileSetPulsePhase));
}

bool frmMain::fitSelection()
{
    const int widthLimit = std::max(1, std::min(mapWidth(), picTileSet->width() / 8));
    const int heightLimit = std::max(1, std::min(mapHeight(), picTileSet->height() / 8));
    if (state.selWidth <= widthLimit && state.selHeight <= heightLimit)
        return false;
    state.selWidth = std::int16_t(std::min<int>(state.selWidth, widthLimit));
    state.selHeight = std::int16_t(std::min<int>(state.selHeight, heightLimit));
    const QSize size = markerSize(state.selWidth, state.selHeight);
    for (QWidget *m : blockSizedMarkers())
        m->resize(size);
    picSelected->setPictureSize(8 * state.selWidth, 8 * state.selHeight);
    return true;
}
