// Clearing the map to tile 0 and showing the map's size: text boxes, caption and scroll ranges.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/BlockStamp.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// The map holders show one GBA screen: 240 x 160 pixels.
constexpr int kHolderWidth = 240;
constexpr int kHolderHeight = 160;

void fitMapScrollBar(ScrollBar *bar, int viewSize, int holderSize)
{
    if (viewSize > holderSize + 1) {
        bar->setFarEnd((holderSize - viewSize) / kTileSize);
        bar->setEnabled(true);
    } else {
        bar->setFarEnd(0);
        bar->setEnabled(false);
    }
}
} // namespace

void frmMain::ClearTileMap(ColourMode mode)
{
    selectBlockAt(0, 0);
    cmbPal->setCurrentIndex(0);
    state.mapData.assign(std::size_t(mapWidth()) * mapHeight() * BytesPerEntry(mode), 0);

    tabsMaps->setVisible(mode == ColourMode::Bpp4);
    setClientHeight(mode);

    // Tile 0 without flips in palette 0 is the zero entry; the tile set's first tile shows it.
    BlockBrush tileZero;
    tileZero.mode = mode;
    tileZero.picture = picTileSet->image();
    FillWithOneTile(tileZero, state.mapData, picTileMap->image());
    picTileMap->update();
    if (mode == ColourMode::Bpp4)
        RenderPaletteMap();
}

void frmMain::UpdateMapSizeDisplay()
{
    txtTMH->setText(QString::number(mapHeight()));
    txtTMW->setText(QString::number(mapWidth()));
    frmSize->setTitle(MapSizeCaption(mapWidth(), mapHeight()));
    for (int k = 0; k < 2; ++k) {
        fitMapScrollBar(HMapScroll[k], picTileMap->width(), kHolderWidth);
        fitMapScrollBar(VMapScroll[k], picTileMap->height(), kHolderHeight);
    }
}
