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
    const int W = mapWidth();
    const int H = mapHeight();
    if (x < 0 || x > 8 * W - 1 || y < 0 || y > 8 * H - 1)
        return false;
    // The block must fit: a press near the right or bottom edge paints the block ending there.
    x = std::clamp(x, 0, std::max(0, 8 * W - 1 - 8 * (state.selWidth - 1)));
    y = std::clamp(y, 0, std::max(0, 8 * H - 1 - 8 * (state.selHeight - 1)));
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

void frmMain::paintBlock(int column, int row)
{
    const int W = mapWidth();
    const int H = mapHeight();
    const bool bpp4 = colourMode() == ColourMode::Bpp4;
    // A block mirrored as a whole has its tiles in reverse order too; mirrored tile by tile it
    // keeps them.
    const bool wholeH = bpp4 && chkFlipH->isChecked() && !state.flipTilesOnly;
    const bool wholeV = bpp4 && chkFlipV->isChecked() && !state.flipTilesOnly;
    const int base = lblTileNr->text().right(3).toInt(nullptr, 16);
    const int tilesPerRow = picTileSet->width() / 8;
    if (bpp4)
        state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
    const int palette = std::max(0, cmbPal->currentIndex());

    QImage &map = picTileMap->image();
    const QImage &block = picSelected->image();
    for (int j = 0; j < state.selHeight && row + j < H; ++j) {
        for (int i = 0; i < state.selWidth && column + i < W; ++i) {
            CopyTile(map, 8 * (column + i), 8 * (row + j), block, 8 * i, 8 * j, 0);
            const int g = wholeH ? state.selWidth - 1 - i : i;
            const int e = wholeV ? state.selHeight - 1 - j : j;
            const int tile = base + e * tilesPerRow + g;
            const std::size_t n = std::size_t(row + j) * W + (column + i);
            if (bpp4) {
                if (2 * n + 1 >= state.mapData.size())
                    continue;
                const std::uint16_t entry = EncodeMapEntry(tile, state.flipCode, palette);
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
    // the end, and the view repaints once.
    tmrMaps->stop();
    shpTileMap->hide();
    const int W = mapWidth();
    const int H = mapHeight();
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            int x = 8 * c, y = 8 * r, column = 0, row = 0;
            if (mapCellAt(x, y, column, row))
                paintBlock(column, row);
        }
    if (W > 0 && H > 0) {
        int x = 8 * (W - 1), y = 8 * (H - 1), column = 0, row = 0;
        mapCellAt(x, y, column, row);
        describePaintedBlock(column, row);
    }
    picTileMap->update();
}
