// Console tile data in rows: the width asked before it loads, offered as the file was last laid
// out, and Edit > TileSet Width..., which lays the tiles out anew under the same map.
#include "app/Messages.h"
#include "app/NumberDialog.h"
#include "app/frmMain.h"
#include "tileset/TileData.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <algorithm>

void frmMain::connectTileDataWidth()
{
    connect(mnuTileSetWidth, &QAction::triggered, this, &frmMain::mnuTileSetWidth_Click);
}

std::optional<int> frmMain::askTileDataWidth(int offered)
{
    const NumberRequest question = Messages::TileDataWidthQuestion(offered);
    const std::optional<int> chosen = AskNumber(this, question);
    if (!chosen)
        return std::nullopt;
    return std::clamp(*chosen, question.minimum, question.maximum);
}

std::optional<int> frmMain::askTileDataWidth(const QString &path)
{
    return askTileDataWidth(
        settings_.tileDataWidth(path).value_or(settings_.lastTileDataWidth().value_or(kFirstTileDataColumns)));
}

void frmMain::mnuTileSetWidth_Click()
{
    if (!state.tileSet.isTileData())
        return;
    const std::optional<int> chosen = askTileDataWidth(state.tileSet.tilesPerRow());
    if (!chosen)
        return;
    settings_.setTileDataWidth(state.tileSetPath, *chosen);
    if (*chosen == state.tileSet.tilesPerRow())
        return;

    // The tiles keep their numbers, so the map and its history stand as they are; only where
    // each tile lies in the view changes.
    TileSet tiles = LayOutTiles(state.tileSet, *chosen, picTileSet->backColor().rgb());
    state.tileSetWidth = tiles.width();
    state.tileSetHeight = tiles.height();
    showTileSet(std::move(tiles));
    fitTileSetScrollBars();
    fitSelection();
    selectBlockAt(0, 0);
    redrawMapViews();
}
