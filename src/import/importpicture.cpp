// File > Import Picture...: the save offer Open TileSet makes, the picture chosen and read, the
// dialog that writes the tile set, the map and the palette, and then those files loaded as the
// editor's own, in the import's mode, as if opened one by one.
#include "app/ImportPictureDialog.h"
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "import/ImportMessages.h"
#include "import/LoadedTileSet.h"
#include "import/PictureFile.h"
#include "mapdata/ScreenblockOrder.h"

#include <QAction>
#include <QFileInfo>

void frmMain::connectPictureImport()
{
    connect(mnuImportPicture, &QAction::triggered, this, &frmMain::mnuImportPicture_Click);
}

void frmMain::mnuImportPicture_Click()
{
    // The import ends in a new tile set and map, as Open TileSet does.
    if (!offerSaveBeforeNewTileSet())
        return;
    const QString picture = chooseFileToOpen(FileKind::Picture);
    if (!picture.isEmpty())
        importPicture(picture);
}

bool frmMain::importPicture(const QString &picture)
{
    // A file that is no picture to import has no options that would help: it is refused before
    // the dialog.
    const PictureRead read = ReadPictureFile(picture);
    if (!read.ok()) {
        MsgBox(this, Messages::ImportFailed({ImportRefusalHeading(picture), PictureRefusalReason(read)}));
        return false;
    }
    std::optional<LoadedTileSet> loaded;
    if (!state.tileSetPath.isEmpty())
        loaded = LoadedTileSet::From(state.tileSet, state.palettes);
    ImportPictureDialog::Start start;
    start.picture = picture;
    start.pictureTiles = {read.picture.tilesAcross(), read.picture.tilesDown()};
    start.indexedPicture = read.picture.isIndexed();
    start.mode = colourMode();
    start.screenblocks = state.screenblockOrder;
    start.loaded = loaded ? &*loaded : nullptr;
    ImportPictureDialog dialog(start, this);
    if (!RunImportDialog(dialog))
        return false;
    return loadImportedFiles(dialog.request(), dialog.written()->result);
}

bool frmMain::loadImportedFiles(const ImportRequest &request, const ImportResult &result)
{
    const QString tileSet = QFileInfo(request.paths.tileSet).absoluteFilePath();
    const QString palette = QFileInfo(request.paths.palettes.value(0)).absoluteFilePath();
    // The user has been offered a save of the map; the new tile set is of the import's mode.
    switchToModeUnasked(result.mode);
    // The palette comes with the tile set as if kept for it: every palette file holds the whole
    // table, so the first one at bank 0 gives every bank its colours. Its stamp is taken anew:
    // the import's write is no change for the watch to follow.
    settings_.setPalettesOf(tileSet, KeptPalettes{{KeptPaletteFile{palette, 0}}, true});
    paletteStamps_.remove(palette);
    lastPaletteRefusals_.remove(palette);
    if (!loadTileSet(tileSet))
        return false;

    moveCellMarkersToFirstCell();
    applyMap(result.map, result.mapSize);
    // The list selects the picture's own size, which it holds among those of the same entries.
    cmbTMSizeTag = QString::number(result.mapSize.width);
    FillSizeList(false, 0);
    // The map is what its file holds: saved again, it is written in the order it was written in.
    const MapSize size = result.mapSize;
    if (StoresInScreenblocks(true, size, bytesPerEntry()))
        keepScreenblockOrder(request.options.screenblocks);
    state.mapFilePath = request.paths.map;
    clearHistory();
    noteFileUsed(FileKind::RawMap, request.paths.map);
    return true;
}
