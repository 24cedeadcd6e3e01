// Editing the map with the mouse: painting the selection, picking a cell back into the selection,
// the hover marker, the middle-button fill of the whole map and the views following each other.
#include "app/frmMain.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>

namespace {
QString cellCaption(int column, int row)
{
    // Two digits each; larger numbers keep only their last two.
    return QStringLiteral("TileMap (%1,%2)")
        .arg((QStringLiteral("00") + QString::number(column)).right(2),
             (QStringLiteral("00") + QString::number(row)).right(2));
}
} // namespace

bool frmMain::mapCellAt(int &x, int &y, int &column, int &row) const
{
    // A press near the right or bottom edge paints the block ending there.
    if (!ClampBlockPosition(8 * mapWidth(), 8 * mapHeight(), state.selWidth, state.selHeight, x, y))
        return false;
    column = x / 8;
    row = y / 8;
    return true;
}

void frmMain::picTileMap_MouseDown(int button, int /*shift*/, int x, int y)
{
    int c = 0, r = 0;
    if (!mapCellAt(x, y, c, r))
        return;
    tmrMaps->stop();
    shpTileMap->hide();
    if (button == 1) {
        paintBlock(c, r);
        describePaintedBlock(c, r);
    } else if (button == 2) {
        pickCell(c, r);
    }
    picTileMap->update();
}

void frmMain::describePaintedBlock(int column, int row)
{
    shpTileMap->setGeometry(8 * column - 1, 8 * row - 1, shpTileSet->width(), shpTileSet->height());
    frmTileMap->setTitle(cellCaption(column, row));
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
    brush.tilesPerRow = picTileSet->width() / kTileSize;
    brush.width = state.selWidth;
    brush.height = state.selHeight;
    brush.picture = picSelected->image();
    if (brush.mode == ColourMode::Bpp4) {
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
        // Every cell of the block gets the same flips and palette; only the tile differs.
        brush.entryFlagBits = EncodeMapEntry(0, state.flipCode, std::max(0, cmbPal->currentIndex()));
    }
    return brush;
}

void frmMain::paintBlock(int column, int row)
{
    StampBlock(currentBrush(), state.mapData, picTileMap->image(), column, row);
}

void frmMain::pickCell(int column, int row)
{
    cmdResetSel_Click();
    shpTileMap->move(8 * column - 1, 8 * row - 1);
    frmTileMap->setTitle(cellCaption(column, row));
    const int n = row * mapWidth() + column;
    state.pickedCellIndex = n;

    int tile = 0;
    if (colourMode() == ColourMode::Bpp4) {
        const std::size_t at = 2 * std::size_t(n);
        const MapEntry entry = at + 1 < state.mapData.size()
            ? DecodeMapEntry(state.mapData[at], state.mapData[at + 1])
            : MapEntry();
        tile = entry.tileNumber;
        cmbPal->setCurrentIndex(entry.palette);
        state.flipCode = entry.flip;
        // Each box that changes mirrors the selection buffer through its own handler.
        chkFlipH->setChecked(FlipsHorizontally(entry.flip));
        chkFlipV->setChecked(FlipsVertically(entry.flip));
    } else if (std::size_t(n) < state.mapData.size()) {
        tile = state.mapData[std::size_t(n)];
    }

    const int tilesPerRow = picTileSet->width() / 8;
    if (tilesPerRow == 0)
        return;
    picTileSet_MouseDown(1, 0, 8 * (tile % tilesPerRow), 8 * (tile / tilesPerRow));
    picTileSet_MouseUp();
}

void frmMain::picTileMap_MouseMove(int buttons, int shift, int x, int y)
{
    // Ctrl alone turns a block into one tile, on every movement, before anything else.
    if (shift == 2)
        cmdResetSel_Click();
    int c = 0, r = 0;
    if (!mapCellAt(x, y, c, r)) {
        shpTileMapHover->hide();
        return;
    }
    shpTileMapHover->move(8 * c - 1, 8 * r - 1);
    shpTileMapHover->show();
    shpTileMapHover->raise();
    if (buttons != 0)
        picTileMap_MouseDown(buttons, 0, x, y);
}

void frmMain::picTileMap_MouseUp()
{
    tmrMaps->start();
    shpTileMap->show();
}

void frmMain::picMapHold_MouseMove(int /*index*/)
{
    shpTileMapHover->hide();
    shpPalMapHover->hide();
}

void frmMain::frmTileMap_MouseMove()
{
    shpTileMapHover->hide();
}

void frmMain::picTileMap_Resize()
{
    picPalMap->setPictureSize(picTileMap->width(), picTileMap->height());
}

void frmMain::fillWholeMap()
{
    // Every cell is painted as a left press paints it; the caption and marker are only seen at
    // the end, and the view repaints once. The fill runs right after "Default", so the selection
    // is one tile: every entry gets the same value and every cell the same pixels.
    Q_ASSERT(state.selWidth == 1 && state.selHeight == 1);
    tmrMaps->stop();
    shpTileMap->hide();
    const int W = mapWidth();
    const int H = mapHeight();
    if (W <= 0 || H <= 0)
        return;
    FillWithOneTile(currentBrush(), state.mapData, picTileMap->image());
    describePaintedBlock(W - 1, H - 1);
    picTileMap->update();
}
