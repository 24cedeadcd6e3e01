// Editing the map with the mouse: painting the selection, picking a cell back into the selection,
// the hover marker, the middle-button fill of the whole map and the views following each other.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/BlockStamp.h"
#include "mapview/TileDrawing.h"
#include "widgets/MouseCodes.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>

void frmMain::connectMapView()
{
    connect(picTileMap, &PictureBox::mouseDown, this, &frmMain::picTileMap_MouseDown);
    connect(picTileMap, &PictureBox::mouseMove, this, &frmMain::picTileMap_MouseMove);
    // The tool's release first: a move's last cells, at the release, join the stroke that the
    // release then ends as one step.
    connect(picTileMap, &PictureBox::mouseUp, this, [this](int button, int, int x, int y) {
        if (button == kLeftButton)
            toolRelease(x, y);
        picTileMap_MouseUp();
    });
    for (int k = 0; k < 2; ++k)
        connect(picMapHold[k], &PictureBox::mouseMove, this, [this, k] { picMapHold_MouseMove(k); });
    connect(frmTileMap, &Panel::mouseMove, this, &frmMain::frmTileMap_MouseMove);
    connect(picTileMap, &PictureBox::resized, this, &frmMain::picTileMap_Resize);
}

bool frmMain::mapCellAt(int x, int y, int &column, int &row) const
{
    // A press near the right or bottom edge paints the block ending there.
    if (!ClampBlockPosition(kTileSize * mapWidth(), kTileSize * mapHeight(), state.selWidth,
                            state.selHeight, x, y))
        return false;
    column = x / kTileSize;
    row = y / kTileSize;
    return true;
}

void frmMain::picTileMap_MouseDown(int button, int shift, int x, int y)
{
    // Only the left button differs between the tools.
    if (button == kLeftButton && toolPress(shift, x, y))
        return;
    int c = 0, r = 0;
    if (mapCellAt(x, y, c, r))
        pressMapCell(button, c, r);
}

void frmMain::pressMapCell(int buttons, int column, int row)
{
    if (buttons == kLeftButton) {
        paintBlockAt(column, row);
    } else if (buttons == kRightButton) {
        pickCellAt(column, row);
    } else {
        // Any other button or combination paints nothing, but still holds the marker back.
        holdMapMarker();
        picTileMap->update();
    }
}

void frmMain::holdMapMarker()
{
    tmrMaps->stop();
    shpTileMap->hide();
}

void frmMain::paintBlockAt(int column, int row)
{
    if (!mapCellAt(kTileSize * column, kTileSize * row, column, row))
        return;
    holdMapMarker();
    continueStroke(MapAction::Paint);
    StampBlock(currentBrush(), state.mapData, picTileMap->image(), column, row);
    markPaletteMapStale();
    describePaintedBlock(column, row);
    picTileMap->update();
}

void frmMain::describePaintedBlock(int column, int row)
{
    // The size of the tile set's marker, pulse and all, as the map's zoom shows the block.
    const QSize pulse = shpTileSet->size() - tileSetMarkerRect(0, 0, state.selWidth, state.selHeight).size();
    shpTileMap->setGeometry(
        QRect(mapMarkerRect(column, row).topLeft(), mapMarkerRect(0, 0, state.selWidth, state.selHeight).size() + pulse));
    frmTileMap->setTitle(TileMapCellCaption(column, row));
}

BlockBrush frmMain::currentBrush()
{
    BlockBrush brush;
    brush.mode = colourMode();
    // A block mirrored as a whole has its tiles in reverse order too; mirrored tile by tile it
    // keeps them.
    brush.mirrorBlockH = chkFlipH->isChecked() && !state.flipTilesOnly;
    brush.mirrorBlockV = chkFlipV->isChecked() && !state.flipTilesOnly;
    brush.baseTile = lblTileNr->text().right(3).toInt(nullptr, 16);
    brush.tilesPerRow = state.tileSet.tilesPerRow();
    brush.width = state.selWidth;
    brush.height = state.selHeight;
    brush.picture = picSelected->image();
    if (HasSixteenBitEntries(brush.mode)) {
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
        // Every cell of the block gets the same flips and palette; only the tile differs. 256-colour
        // tiles take no palette: their entries get palette 0.
        const int palette = HasPalettes(brush.mode) ? std::max(0, cmbPal->currentIndex()) : 0;
        brush.entryFlagBits = EncodeMapEntry(0, state.flipCode, palette);
    }
    return brush;
}

void frmMain::pickCellAt(int column, int row)
{
    if (!mapCellAt(kTileSize * column, kTileSize * row, column, row))
        return;
    holdMapMarker();
    resetSelectionSize();
    shpTileMap->move(mapMarkerRect(column, row).topLeft());
    frmTileMap->setTitle(TileMapCellCaption(column, row));
    const int n = row * mapWidth() + column;
    state.pickedCellIndex = n;

    const std::uint16_t value = ReadEntry(state.mapData, std::size_t(n), colourMode());
    int tile = value;
    if (HasSixteenBitEntries(colourMode())) {
        const MapEntry entry = DecodeMapEntry(value);
        tile = entry.tileNumber;
        if (HasPalettes(colourMode()))
            cmbPal->setCurrentIndex(entry.palette);
        state.flipCode = entry.flip;
        // Each box that changes mirrors the selection buffer through its own handler.
        chkFlipH->setChecked(FlipsHorizontally(entry.flip));
        chkFlipV->setChecked(FlipsVertically(entry.flip));
    }
    selectPickedTile(tile);
    picTileMap->update();
}

void frmMain::selectPickedTile(int tile)
{
    const int tilesPerRow = state.tileSet.tilesPerRow();
    if (tilesPerRow == 0)
        return;
    selectBlockAt(tile % tilesPerRow, tile / tilesPerRow);
    // The tile set's release follows, also when the tile set has no such tile.
    showSelectionMarker();
}

void frmMain::picTileMap_MouseMove(int buttons, int shift, int x, int y)
{
    // The tip follows the cell under the pointer itself, wherever a block would be painted.
    showMapCellTip(x < 0 ? -1 : x / kTileSize, y < 0 ? -1 : y / kTileSize);
    hoverStatusCell(x < 0 || y < 0 ? std::nullopt : std::optional(QPoint(x / kTileSize, y / kTileSize)));
    // Ctrl alone turns a block into one tile, on every movement, before anything else.
    if (shift == kCtrlKey)
        resetSelectionSize();
    toolHover(x, y);
    int c = 0, r = 0;
    if (!mapCellAt(x, y, c, r)) {
        shpTileMapHover->hide();
        return;
    }
    shpTileMapHover->move(mapMarkerRect(c, r).topLeft());
    shpTileMapHover->show();
    shpTileMapHover->raise();
    if (buttons == kLeftButton && toolDrag(x, y))
        return;
    if (buttons != 0)
        pressMapCell(buttons, c, r);
}

void frmMain::picTileMap_MouseUp()
{
    finishStroke();
    updateStatusLine();
    tmrMaps->start();
    shpTileMap->show();
}

void frmMain::picMapHold_MouseMove(int /*index*/)
{
    shpTileMapHover->hide();
    shpPalMapHover->hide();
    hoverStatusCell(std::nullopt);
}

void frmMain::frmTileMap_MouseMove()
{
    shpTileMapHover->hide();
    hoverStatusCell(std::nullopt);
}

void frmMain::picTileMap_Resize()
{
    // The pictures' sizes: the views may show them zoomed.
    const int width = picTileMap->image().width();
    const int height = picTileMap->image().height();
    if (!HasPalettes(colourMode())) {
        // Never drawn in this mode, the palette map keeps what it showed.
        picPalMap->setPictureSize(width, height);
        return;
    }
    // Drawn in full before anyone sees or reads it: the map's render follows every new size.
    picPalMap->setPictureSizeForRedraw(width, height);
    markPaletteMapStale();
}

void frmMain::fillWholeMap()
{
    // Every cell is painted as a left press paints it; the caption and marker are only seen at
    // the end, and the view repaints once. The fill runs right after "Default", so the selection
    // is one tile: every entry gets the same value and every cell the same pixels.
    Q_ASSERT(state.selWidth == 1 && state.selHeight == 1);
    holdMapMarker();
    const int W = mapWidth();
    const int H = mapHeight();
    if (W <= 0 || H <= 0)
        return;
    // A middle press, its drag over the tile set and the release are one step.
    continueStroke(MapAction::Fill);
    FillWithOneTile(currentBrush(), state.mapData, picTileMap->image());
    markPaletteMapStale();
    describePaintedBlock(W - 1, H - 1);
    picTileMap->update();
}
