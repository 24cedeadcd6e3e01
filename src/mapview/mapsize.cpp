// The map's size: clearing it to tile 0, resizing and re-shaping it (one way in for new bytes and
// a new size), the keep-ratio size list, and the size display (text boxes, caption, scroll ranges).
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/KeepRatioSizes.h"
#include "mapdata/MapResize.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapview/BlockStamp.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace {
bool listHoldsTexts(const QComboBox *list, const QStringList &texts)
{
    if (list->count() != texts.size())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != texts[i])
            return false;
    return true;
}
} // namespace

void frmMain::ClearTileMap(ColourMode mode)
{
    selectBlockAt(0, 0);
    // A block taken for another mode's entries or tile set is not pasted into this map.
    endPaste();
    selectMapCells({});
    cmbPal->setCurrentIndex(0);
    state.mapData.assign(std::size_t(mapWidth()) * mapHeight() * BytesPerEntry(mode), 0);

    tabsMaps->setVisible(HasPalettes(mode));
    setClientHeight(mode);

    // Tile 0 without flips in palette 0 is the zero entry; the tile set's first tile shows it.
    BlockBrush tileZero;
    tileZero.mode = mode;
    tileZero.picture = tileSetPictureFor(0);
    FillWithOneTile(tileZero, state.mapData, picTileMap->image());
    picTileMap->update();
    if (HasPalettes(mode))
        RenderPaletteMap();
}

void frmMain::UpdateMapSizeDisplay()
{
    showSizeInBox(txtTMH, mapHeight());
    showSizeInBox(txtTMW, mapWidth());
    frmSize->setTitle(MapSizeCaption(mapWidth(), mapHeight()));
    fitMapScrollBars();
}

bool frmMain::applyMap(ByteBuffer bytes, MapSize size)
{
    if (size.width < 1 || size.height < 1
        || bytes.size() != std::size_t(size.width) * std::size_t(size.height) * bytesPerEntry())
        return false;
    state.mapData.swap(bytes);
    state.mapSize = size;
    selectMapCells({});
    showMapViewSize();
    // A block wider or higher than the map could not be painted anywhere: take it from the
    // tile set again at its new size.
    if (fitSelection())
        retakeSelection();
    RenderTileMap(colourMode());
    return true;
}

void frmMain::showMapViewSize()
{
    // Every caller draws the whole map next. The palette map view follows through the map
    // view's resize.
    picTileMap->setPictureSizeForRedraw(kTileSize * mapWidth(), kTileSize * mapHeight());
}

void frmMain::ResizeTileMap(int width, int height, ColourMode mode, bool viewOnly)
{
    const MapSize from{mapWidth(), mapHeight()};
    const MapSize to{width, height};
    const int dW = width - from.width;
    if (to == from || width < 1 || height < 1)
        return;

    if (viewOnly) {
        // The same entries, wrapped row by row into the new width; a size that does not hold
        // exactly as many is refused by applyMap. They are the entries in the order a raw file
        // of the map holds them, so in screenblocks at a size stored so.
        applyMap(RewrapStoredEntries(state.mapData, from, storesInScreenblocks(from), to,
                                     storesInScreenblocks(to)),
                 to);
        return;
    }

    const int bytesPerEntry = BytesPerEntry(mode);
    if (state.mapData.size() != std::size_t(from.width) * std::size_t(from.height) * bytesPerEntry)
        return; // not a map of this mode's entries: nothing to keep
    noteResize(from, to);
    if (!applyMap(ResizeMapData(state.mapData, from, to, bytesPerEntry), to))
        return;
    // The tag holds the width before the change, so the list selects the new size.
    FillSizeList(false, dW);
}

void frmMain::FillSizeList(bool selectFirst, int widthOffset)
{
    const std::vector<MapSize> sizes =
        KeepRatioSizesForBytes(qint64(state.mapData.size()), bytesPerEntry());
    {
        // Filled silently and left with no selection, so that the selection below always runs
        // the list's handler, also for the size the map already has.
        const QSignalBlocker quiet(cmbTMSize);
        QStringList texts;
        texts.reserve(qsizetype(sizes.size()));
        for (const MapSize &size : sizes)
            texts << SizeItemText(size);
        // The same sizes again (the same file opened again) leave the items as they are.
        if (!listHoldsTexts(cmbTMSize, texts)) {
            cmbTMSize->clear();
            cmbTMSize->addItems(texts); // one insertion into the list's model, not one per size
        }
        cmbTMSize->setCurrentIndex(-1);
    }
    const int item = selectFirst ? (sizes.empty() ? -1 : 0)
                                 : FindSizeItemByWidth(sizes, cmbTMSizeTag.toInt() + widthOffset);
    if (item >= 0)
        cmbTMSize->setCurrentIndex(item);
}

void frmMain::cmbTMSize_Click(int index)
{
    if (index < 0)
        return; // the list was cleared
    const std::optional<MapSize> size = ParseSizeItemText(cmbTMSize->itemText(index));
    if (!size)
        return;
    // A choice in the list is a step; the list selecting its item after a resize is part of that.
    const StepScope step(*this, MapAction::KeepRatioSize);
    ResizeTileMap(size->width, size->height, colourMode(), true);
    cmbTMPresetSizes->setCurrentIndex(0);
}

void frmMain::connectDimensions()
{
    connect(cmbTMSize, &QComboBox::currentIndexChanged, this, &frmMain::cmbTMSize_Click);
}
