// The tile set view: taking a tile or a block as the brush, its mirroring and preview, the hover
// marker, scrolling, the selection size buttons and the pulse of the selection marker.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/TileDrawing.h"
#include "tileset/TileGrid.h"
#include "widgets/MouseCodes.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {
void resizeBy(QWidget *w, int dw, int dh)
{
    w->resize(w->width() + dw, w->height() + dh);
}
} // namespace

void frmMain::connectTileSetView()
{
    connect(picTileSet, &PictureBox::mouseDown, this, &frmMain::picTileSet_MouseDown);
    connect(picTileSet, &PictureBox::mouseMove, this, &frmMain::picTileSet_MouseMove);
    connect(picTileSet, &PictureBox::mouseUp, this, &frmMain::picTileSet_MouseUp);
    connect(picTSHold, &PictureBox::mouseMove, this, &frmMain::hideTileSetHover);
    connect(frmTileSet, &Panel::mouseMove, this, &frmMain::hideTileSetHover);
    connect(VTSScroll, &QScrollBar::valueChanged, this, &frmMain::VTSScroll_Change);
    connect(HTSScroll, &QScrollBar::valueChanged, this, &frmMain::HTSScroll_Change);
    connect(cmdIncW, &QPushButton::clicked, this, &frmMain::cmdIncW_Click);
    connect(cmdIncH, &QPushButton::clicked, this, &frmMain::cmdIncH_Click);
    connect(cmdDecW, &QPushButton::clicked, this, &frmMain::cmdDecW_Click);
    connect(cmdDecH, &QPushButton::clicked, this, &frmMain::cmdDecH_Click);
    connect(cmdResetSel, &QPushButton::clicked, this, &frmMain::cmdResetSel_Click);
    connect(chkFlipH, &QCheckBox::toggled, this, &frmMain::chkFlipH_Click);
    connect(chkFlipV, &QCheckBox::toggled, this, &frmMain::chkFlipV_Click);
    connect(chkFlipMulti, &QCheckBox::toggled, this, &frmMain::chkFlipMulti_Click);
    connect(picSelected, &PictureBox::clicked, this, &frmMain::picSelected_Click);
    connect(tmrTileSet, &QTimer::timeout, this, &frmMain::tmrTileSet_Timer);
}

std::array<QWidget *, 3> frmMain::blockSizedMarkers() const
{
    return {shpTileSet, shpTileSetHover, shpTileMapHover};
}

bool frmMain::tileSetCellAt(int x, int y, int &column, int &row) const
{
    // A press near the right or bottom edge takes the block that ends there, and one near the
    // end of a part-empty last row the block that ends at its last tile. The empty places past
    // it take nothing, as the view's outside does.
    if (x < 0 || y < 0 || x >= state.tileSet.width() || y >= state.tileSet.height())
        return false;
    column = x / kTileSize;
    row = y / kTileSize;
    return PlaceBlockInGrid(TileGrid::Of(state.tileSet), state.selWidth, state.selHeight, column, row);
}

QPoint frmMain::selectedBlockCell() const
{
    const int tile = kTileSize * tileSetZoom_;
    return QPoint((shpTileSet->x() + kMarkerOutset) / tile, (shpTileSet->y() + kMarkerOutset) / tile);
}

void frmMain::picTileSet_MouseDown(int button, int /*shift*/, int x, int y)
{
    int c = 0, r = 0;
    if (tileSetCellAt(x, y, c, r))
        takeBlockWith(button, c, r);
}

void frmMain::takeBlockWith(int buttons, int column, int row)
{
    // The right button, or several buttons at once, takes nothing.
    if (buttons == kLeftButton)
        selectBlockAt(column, row);
    else if (buttons == kMiddleButton)
        fillMapWithTileAt(column, row);
}

bool frmMain::selectBlockAt(int column, int row)
{
    int c = 0, r = 0;
    if (!tileSetCellAt(kTileSize * column, kTileSize * row, c, r))
        return false;
    if (state.tileSet.tilesPerRow() < 1 || state.tileSet.tileRows() < 1)
        return false; // no whole tile to take

    tmrTileSet->stop();
    shpTileSet->hide();

    takeSelectionPixels(c, r);

    shpTileSet->move(tileSetMarkerRect(c, r).topLeft());
    frmTileSet->setTitle(TileSetCaption(c, r));
    const int tile = c + r * state.tileSet.tilesPerRow();
    lblTileNr->setText(TileNumberLabel(tile));

    showSelectionMarker();
    return true;
}

void frmMain::takeSelectionPixels(int column, int row)
{
    // 8BPP entries have no mirror bits, so its selection is never mirrored.
    const int flip = HasFlips(colourMode()) ? flipNumber(state.flipCode) : 0;
    // In the console's colours a tile mirrored one way has the marker's checks the other way
    // round: it is taken from the picture that has them so, as the map draws such a cell.
    const QImage &tiles = tileSetPictureFor(placingBank(), flip == 1 || flip == 10);
    QImage &buffer = picSelected->image();
    buffer.fill(picSelected->backColor());
    for (int j = 0; j < state.selHeight; ++j)
        for (int i = 0; i < state.selWidth; ++i)
            CopyTile(buffer, kTileSize * i, kTileSize * j, tiles, kTileSize * (column + i),
                     kTileSize * (row + j), 0);
    if (HasFlips(colourMode()))
        FlipPicture(picSelected, flip, selectionIsBlock());
    refreshPreview();
}

void frmMain::fillMapWithTileAt(int column, int row)
{
    if (!selectBlockAt(column, row) || !HasSixteenBitEntries(colourMode()))
        return;
    // The clicked tile alone goes into every cell.
    resetSelectionSize();
    fillWholeMap();
}

void frmMain::picTileSet_MouseMove(int buttons, int /*shift*/, int x, int y)
{
    int c = 0, r = 0;
    if (!tileSetCellAt(x, y, c, r)) {
        shpTileSetHover->hide();
        return;
    }

    // The hover marker shows the block a press would take, without the pulse.
    shpTileSetHover->setGeometry(tileSetMarkerRect(c, r, state.selWidth, state.selHeight));
    shpTileSetHover->show();
    shpTileSetHover->raise();

    if (buttons != 0)
        takeBlockWith(buttons, c, r);
}

void frmMain::picTileSet_MouseUp()
{
    finishStroke();
    showSelectionMarker();
}

void frmMain::showSelectionMarker()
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
    picTileSet->move(picTileSet->x(), kTileSize * tileSetZoom_ * VTSScroll->value());
}

void frmMain::HTSScroll_Change()
{
    picTileSet->move(kTileSize * tileSetZoom_ * HTSScroll->value(), picTileSet->y());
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
    // nothing at all. A block must fit the tile set's tiles somewhere, so where the last row is
    // part-empty, one that needs every row is no wider than that row's tiles.
    const TileGrid grid = TileGrid::Of(state.tileSet);
    if (dw > 0 && (state.selWidth + 1 > mapWidth() || !BlockFitsGrid(grid, state.selWidth + 1, state.selHeight)))
        return;
    if (dh > 0 && (state.selHeight + 1 > mapHeight() || !BlockFitsGrid(grid, state.selWidth, state.selHeight + 1)))
        return;
    if ((dw < 0 && state.selWidth == 1) || (dh < 0 && state.selHeight == 1))
        return;

    state.selWidth = std::int16_t(state.selWidth + dw);
    state.selHeight = std::int16_t(state.selHeight + dh);
    picSelected->setPictureSize(kTileSize * state.selWidth, kTileSize * state.selHeight);
    // A block touching the right or bottom edge grows towards the top left: taking it again
    // fits it back inside the tile set, so it still ends at the edge.
    retakeSelection();
    // Each marker grows by whole tiles of its own view.
    for (QWidget *m : blockSizedMarkers()) {
        const int tile = kTileSize * (m == shpTileMapHover ? mapZoom_ : tileSetZoom_);
        resizeBy(m, tile * dw, tile * dh);
    }
}

void frmMain::retakeSelection()
{
    const QPoint cell = selectedBlockCell();
    selectBlockAt(cell.x(), cell.y());
}

void frmMain::cmdResetSel_Click()
{
    resetSelectionSize();
}

void frmMain::resetSelectionSize()
{
    state.selWidth = 1;
    state.selHeight = 1;
    showSelectionSize();
    shpTileMap->resize(mapMarkerRect(0, 0).size());
    retakeSelection();
}

void frmMain::chkFlipH_Click()
{
    if (drawsRealColours()) {
        // The marker's checks depend on how the block is mirrored: its pixels are taken again.
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
        const QPoint cell = selectedBlockCell();
        takeSelectionPixels(cell.x(), cell.y());
        return;
    }
    // Mirroring undoes itself, so the same number serves ticking and clearing the box.
    FlipPicture(picSelected, 1, selectionIsBlock());
    refreshPreview();
}

void frmMain::chkFlipV_Click()
{
    if (drawsRealColours()) {
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
        const QPoint cell = selectedBlockCell();
        takeSelectionPixels(cell.x(), cell.y());
        return;
    }
    FlipPicture(picSelected, 10, selectionIsBlock());
    refreshPreview();
}

void frmMain::chkFlipMulti_Click()
{
    state.flipTilesOnly = chkFlipMulti->isChecked();
    retakeSelection();
}

void frmMain::picSelected_Click()
{
    refreshPreview();
}

void frmMain::refreshPreview()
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
    shpTileSet->resize(tileSetMarkerRect(0, 0, state.selWidth, state.selHeight).size()
                       + QSize(state.tileSetPulsePhase, state.tileSetPulsePhase));
}

bool frmMain::fitSelection()
{
    // Within the map, and on the tile set's tiles.
    const QSize fitted = FitBlockToGrid(TileGrid::Of(state.tileSet), std::min<int>(state.selWidth, mapWidth()),
                                        std::min<int>(state.selHeight, mapHeight()));
    if (state.selWidth == fitted.width() && state.selHeight == fitted.height())
        return false;
    state.selWidth = std::int16_t(fitted.width());
    state.selHeight = std::int16_t(fitted.height());
    showSelectionSize();
    return true;
}

void frmMain::showSelectionSize()
{
    for (QWidget *m : blockSizedMarkers())
        m->resize((m == shpTileMapHover ? mapMarkerRect(0, 0, state.selWidth, state.selHeight)
                                        : tileSetMarkerRect(0, 0, state.selWidth, state.selHeight))
                      .size());
    picSelected->setPictureSize(kTileSize * state.selWidth, kTileSize * state.selHeight);
}

bool frmMain::selectionIsBlock() const
{
    return state.selWidth >= 2 || state.selHeight >= 2;
}
