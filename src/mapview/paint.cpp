// Editing the map with the mouse: painting the selection, picking a cell back into the selection,
// the hover marker, the middle-button fill of the whole map and the views following each other.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstring>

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
    frmTileMap->setTitle(TileMapCellCaption(column, row));
}

frmMain::BlockBrush frmMain::currentBrush()
{
    BlockBrush brush;
    brush.bpp4 = colourMode() == ColourMode::Bpp4;
    // A block mirrored as a whole has its tiles in reverse order too; mirrored tile by tile it
    // keeps them.
    brush.wholeH = brush.bpp4 && chkFlipH->isChecked() && !state.flipTilesOnly;
    brush.wholeV = brush.bpp4 && chkFlipV->isChecked() && !state.flipTilesOnly;
    brush.baseTile = lblTileNr->text().right(3).toInt(nullptr, 16);
    brush.tilesPerRow = picTileSet->width() / 8;
    if (brush.bpp4) {
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
        // Every cell of the block gets the same flips and palette; only the tile differs.
        brush.entryFlagBits = EncodeMapEntry(0, state.flipCode, std::max(0, cmbPal->currentIndex()));
    }
    return brush;
}

void frmMain::paintBlock(int column, int row)
{
    stampBlock(currentBrush(), column, row);
}

void frmMain::stampBlock(const BlockBrush &brush, int column, int row)
{
    const int W = mapWidth();
    const int H = mapHeight();
    QImage &map = picTileMap->image();
    const QImage &block = picSelected->image();
    for (int j = 0; j < state.selHeight && row + j < H; ++j) {
        for (int i = 0; i < state.selWidth && column + i < W; ++i) {
            CopyTile(map, 8 * (column + i), 8 * (row + j), block, 8 * i, 8 * j, 0);
            const int g = brush.wholeH ? state.selWidth - 1 - i : i;
            const int e = brush.wholeV ? state.selHeight - 1 - j : j;
            const int tile = brush.baseTile + e * brush.tilesPerRow + g;
            const std::size_t n = std::size_t(row + j) * W + (column + i);
            if (brush.bpp4) {
                if (2 * n + 1 >= state.mapData.size())
                    continue;
                const std::uint16_t entry = brush.entryFlagBits | (tile & kTileMask);
                state.mapData[2 * n] = std::uint8_t(entry & 0xFF);
                state.mapData[2 * n + 1] = std::uint8_t(entry >> 8);
            } else if (n < state.mapData.size()) {
                state.mapData[n] = std::uint8_t(tile);
            }
        }
    }
}

void frmMain::pickCell(int column, int row)
{
    cmdResetSel_Click();
    shpTileMap->move(8 * column - 1, 8 * row - 1);
    frmTileMap->setTitle(TileMapCellCaption(column, row));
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
    fillWithOneTile(currentBrush(), W, H);
    describePaintedBlock(W - 1, H - 1);
    picTileMap->update();
}

void frmMain::fillWithOneTile(const BlockBrush &brush, int W, int H)
{
    // Written as whole rows: one repeated entry, one repeated strip of cells.
    const std::size_t entries = std::size_t(W) * H;
    if (brush.bpp4) {
        const std::uint16_t entry = brush.entryFlagBits | (brush.baseTile & kTileMask);
        const std::size_t count = std::min(entries, state.mapData.size() / 2);
        for (std::size_t n = 0; n < count; ++n) {
            state.mapData[2 * n] = std::uint8_t(entry & 0xFF);
            state.mapData[2 * n + 1] = std::uint8_t(entry >> 8);
        }
    } else {
        std::fill_n(state.mapData.begin(), std::min(entries, state.mapData.size()),
                    std::uint8_t(brush.baseTile));
    }

    QImage &map = picTileMap->image();
    if (map.width() < 8 * W || map.height() < 8 * H)
        return;
    for (int c = 0; c < W; ++c)
        CopyTile(map, 8 * c, 0, picSelected->image(), 0, 0, 0);
    const qsizetype rowBytes = qsizetype(8 * W) * 4;
    for (int y = 8; y < 8 * H; ++y)
        std::memcpy(map.scanLine(y), map.constScanLine(y % 8), size_t(rowBytes));
}
