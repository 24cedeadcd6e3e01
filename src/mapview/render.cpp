// Drawing the map view from the map buffer and the tile set, and mirroring picture views.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/MapTiles.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

void frmMain::RenderTileMap(ColourMode mode)
{
    const auto askReplace = [this] {
        return MsgBox(this, Messages::ReplaceMissingTiles()) == MsgAnswer::Yes;
    };
    const MapRenderResult result = RenderMapImage(picTileMap->image(), state.mapData, mode,
                                                  state.tileSet, picTileMap->backColor().rgb(),
                                                  askReplace, realColourSources());
    if (result.cancelled) {
        // Refused: the whole map becomes tile 0 and is drawn again from scratch.
        std::fill(state.mapData.begin(), state.mapData.end(), std::uint8_t(0));
        RenderTileMap(mode);
        return;
    }

    if (HasPalettes(mode)) {
        // The palette list follows every entry; only where it ends can be seen.
        if (result.lastPalette >= 0)
            cmbPal->setCurrentIndex(result.lastPalette);
        tabsMaps->show();
        RenderPaletteMap();
    } else {
        tabsMaps->hide();
    }
    UpdateMapSizeDisplay();
    picTileMap->update();
}

bool frmMain::acceptTilesOfNewMap(ByteBuffer &bytes)
{
    const ColourMode mode = colourMode();
    if (!NamesTilesBeyond(bytes, mode, state.tileSet.tileCount))
        return true;
    // Asked while the old map still shows, so that No can keep it, as the question says.
    if (MsgBox(this, Messages::ReplaceMissingTiles()) != MsgAnswer::Yes)
        return false;
    ReplaceTilesBeyond(bytes, mode, state.tileSet.tileCount);
    return true;
}

void frmMain::FlipPicture(PictureBox *view, int number, bool multiTile)
{
    state.flipCode = FlipCodeFor(chkFlipH->isChecked(), chkFlipV->isChecked());
    if (number == 0)
        return;
    ::FlipPicture(view->image(), number, multiTile, state.flipTilesOnly, state.selWidth,
                  state.selHeight);
    view->update();
}
