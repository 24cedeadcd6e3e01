// The palette map: drawing it, switching between it and the map view with the tab strip, its
// opacity, and painting and taking palettes on it with the mouse.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapPalettes.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteMapRenderer.h"
#include "widgets/MouseCodes.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/TabStrip.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kTileMapTab = 1;
constexpr int kPaletteMapTab = 2;
} // namespace

void frmMain::connectPaletteMap()
{
    connect(tabsMaps, &TabStrip::TabPressed, this, &frmMain::tabsMaps_TabPressed);
    connect(HScrollOpacity, &QScrollBar::valueChanged, this, &frmMain::HScrollOpacity_Change);
    connect(picPalMap, &PictureBox::mouseDown, this, &frmMain::picPalMap_MouseDown);
    connect(picPalMap, &PictureBox::mouseMove, this, &frmMain::picPalMap_MouseMove);
    connect(picPalMap, &PictureBox::mouseUp, this, &frmMain::picPalMap_MouseUp);
    connect(frmPalMap, &Panel::mouseMove, this, &frmMain::frmPalMap_MouseMove);
}

void frmMain::RenderPaletteMap()
{
    // Behind the map view nobody sees it: it is drawn when it comes to the front or when its
    // pixels are asked for, from the map and the map view as they are then.
    if (tabsMaps->selectedTab() != kPaletteMapTab) {
        markPaletteMapStale();
        return;
    }
    drawPaletteMap();
}

void frmMain::markPaletteMapStale()
{
    paletteMapStale_ = true;
}

void frmMain::drawPaletteMap()
{
    // No input can reach the window meanwhile without its being shut: the draw runs to its end
    // on this thread and lets no event through, so focus and enabled states stay untouched.
    // The strip's picture is the swatch source: the overlay shows exactly the picker's colours.
    RenderPaletteMapImage(picPalMap->image(), picTileMap->image(), state.mapData, colourMode(),
                          picPalette->image(), HScrollOpacity->value());
    paletteMapStale_ = false;
    picPalMap->update();
}

const QImage &frmMain::paletteMapImage()
{
    if (paletteMapStale_)
        drawPaletteMap();
    return picPalMap->image();
}

void frmMain::tabsMaps_TabPressed()
{
    // A press on the tab already selected comes here too: the palette map is drawn again.
    switch (tabsMaps->selectedTab()) {
    case kPaletteMapTab:
        showPaletteMapTab();
        break;
    case kTileMapTab:
        showTileMapTab();
        break;
    default:
        break;
    }
}

void frmMain::showPaletteMapTab()
{
    frmPalMap->show();
    frmPalMap->setEnabled(true);
    HScrollOpacity->show();
    RenderPaletteMap();
    frmTileMap->hide();
    frmTileMap->setEnabled(false);
    // Painting tiles is done on the map view; the palette strip and the size panel stay in use.
    frmTileSet->setEnabled(false);
    frmBlockSettings->setEnabled(false);
}

void frmMain::showTileMapTab()
{
    frmPalMap->hide();
    frmPalMap->setEnabled(false);
    HScrollOpacity->hide();
    frmTileMap->show();
    frmTileMap->setEnabled(true);
    frmTileSet->setEnabled(true);
    frmBlockSettings->setEnabled(true);
}

void frmMain::HScrollOpacity_Change()
{
    RenderPaletteMap();
}

void frmMain::picPalMap_MouseDown(int button, int /*shift*/, int x, int y)
{
    if (x < 0 || x > kTileSize * mapWidth() - 1 || y < 0 || y > kTileSize * mapHeight() - 1)
        return;
    // Only 4BPP has palettes to paint; the palette map is never shown in the other modes.
    if (!HasPalettes(colourMode()))
        return;
    tmrMaps->stop();
    shpPalMap->hide();
    const int column = x / kTileSize;
    const int row = y / kTileSize;
    if (button == kLeftButton)
        paintCellPalette(column, row);
    else if (button == kRightButton)
        takeCellPalette(column, row);
}

void frmMain::describePressedPaletteCell(int column, int row)
{
    shpPalMap->move(mapMarkerRect(column, row).topLeft());
    frmPalMap->setTitle(PaletteMapCellCaption(column, row));
}

void frmMain::paintCellPalette(int column, int row)
{
    describePressedPaletteCell(column, row);
    continueStroke(MapAction::PaintPalette);
    // The cell is drawn over the whole map as it stands.
    paletteMapImage();
    // Only the top four bits of the entry change; the tile and its flips stay.
    if (!SetCellPalette(state.mapData, column, row, mapWidth(), std::max(0, cmbPal->currentIndex())))
        return;
    // In the console's colours the cell's bank is its colours: the map view's cell changes too.
    if (drawsRealColours()) {
        const std::size_t entry = std::size_t(row) * std::size_t(mapWidth()) + std::size_t(column);
        RenderMapEntries(picTileMap->image(), state.mapData, colourMode(), state.tileSet,
                         picTileMap->backColor().rgb(), {EntrySpan{entry, 1}}, realColourSources());
        picTileMap->updatePicturePixels(QRect(kTileSize * column, kTileSize * row, kTileSize, kTileSize));
    }
    if (RenderPaletteMapCell(picPalMap->image(), picTileMap->image(), state.mapData, colourMode(),
                             column, row, picPalette->image(), HScrollOpacity->value()))
        picPalMap->updatePicturePixels(QRect(kTileSize * column, kTileSize * row, kTileSize, kTileSize));
}

void frmMain::takeCellPalette(int column, int row)
{
    describePressedPaletteCell(column, row);
    const int palette = CellPalette(state.mapData, column, row, mapWidth());
    if (palette < 0)
        return;
    state.pickedCellIndex = row * mapWidth() + column;
    selectPalette(palette);
}

void frmMain::picPalMap_MouseMove(int buttons, int shift, int x, int y)
{
    // Rounded toward zero: during a drag just left of or above the view it frames the first cell.
    shpPalMapHover->move(mapMarkerRect(x / kTileSize, y / kTileSize).topLeft());
    shpPalMapHover->show();
    hoverStatusCell(x < 0 || y < 0 ? std::nullopt : std::optional(QPoint(x / kTileSize, y / kTileSize)));
    // A left drag paints every cell passed over; a right drag keeps taking palettes.
    if (buttons != 0)
        picPalMap_MouseDown(buttons, shift, x, y);
}

void frmMain::picPalMap_MouseUp()
{
    finishStroke();
    updateStatusLine();
    tmrMaps->start();
    shpPalMap->show();
}

void frmMain::frmPalMap_MouseMove()
{
    shpPalMapHover->hide();
    hoverStatusCell(std::nullopt);
}
