// The selected cells of the map: a rectangle framed by a dashed outline in both map views, chosen
// with the Select tool or Select All, cleared by Select None, Escape, a new map or a new size.
// Undo and redo keep it, cut to the map where a step makes the map smaller.
#include "app/frmMain.h"
#include "editing/MapCells.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QShortcut>

void frmMain::connectSelection()
{
    connect(mnuSelectAll, &QAction::triggered, this, &frmMain::mnuSelectAll_Click);
    connect(mnuSelectNone, &QAction::triggered, this, &frmMain::mnuSelectNone_Click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("keyEscape"));
    connect(escape, &QShortcut::activated, this, &frmMain::cancelMapCommand);
}

void frmMain::selectMapCells(QRect cells)
{
    mapSelection_ = cells.isEmpty() ? QRect() : CellsInMap(cells, mapSize());
    const QRect pixels = mapSelection_.isEmpty()
        ? QRect()
        : QRect(kTileSize * mapSelection_.left(), kTileSize * mapSelection_.top(),
                kTileSize * mapSelection_.width(), kTileSize * mapSelection_.height());
    picTileMap->setOutline(pixels);
    picPalMap->setOutline(pixels);
    updateEditEntries();
}

void frmMain::mnuSelectAll_Click()
{
    if (controlsEnabled_)
        selectMapCells(QRect(0, 0, mapWidth(), mapHeight()));
}

void frmMain::mnuSelectNone_Click()
{
    selectMapCells({});
}

void frmMain::cancelMapCommand()
{
    // Escape ends what is under way first: a move, then a paste; else it clears the selection.
    if (move_) {
        cancelMove();
        return;
    }
    if (isPasting()) {
        endPaste();
        return;
    }
    selectionStart_.reset();
    selectMapCells({});
}

void frmMain::fitMapSelection()
{
    selectMapCells(mapSelection_);
}
