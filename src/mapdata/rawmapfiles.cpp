// Raw map files in the window: "From RAW file" reads the bare entries into the map and shows them
// at their first keep-ratio size; "Save TileMap" writes the map's bytes back unchanged. A file
// named "*.lz" holds them in an LZ77 stream both ways.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapFile.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapdata/YetAnotherModule.h"
#include "mapview/TileDrawing.h"
#include "widgets/RectMarker.h"

#include <QAction>
#include <QCoreApplication>

void frmMain::mnuOpenTMRaw_Click()
{
    state.mapFilePath = chooseFileToOpen(FileKind::RawMap);
    if (state.mapFilePath.isEmpty())
        return;
    openRawMap(state.mapFilePath);
}

frmMain::CellMarkerPlaces frmMain::moveCellMarkersToFirstCell()
{
    const CellMarkerPlaces before{shpTileMap->pos(), shpPalMap->pos()};
    const QPoint firstCell = mapMarkerRect(0, 0).topLeft();
    shpTileMap->move(firstCell);
    shpPalMap->move(firstCell);
    return before;
}

void frmMain::putCellMarkersBack(const CellMarkerPlaces &places)
{
    shpTileMap->move(places.tileMap);
    shpPalMap->move(places.paletteMap);
}

bool frmMain::openRawMap(const QString &path)
{
    const CellMarkerPlaces markers = moveCellMarkersToFirstCell();
    setWindowTitle(LoadingCaption(state.baseCaption));

    // Every check is made before the map is touched: a refused file leaves the map, its size
    // and the view exactly as they were.
    RawMapRead read = ReadMapFile(path, colourMode());
    bool opened = false;
    switch (read.verdict) {
    case RawMapVerdict::OutsideLengthLimits:
    case RawMapVerdict::NoSizeFits:
    case RawMapVerdict::Unreadable:
    case RawMapVerdict::StreamRefused:
        MsgBox(this, Messages::RawMapRefusal(read, path, read.length, colourMode(), state.baseCaption));
        break;
    case RawMapVerdict::Accepted: {
        // The map is kept row by row whatever order the file has; a compressed file's order is
        // that of the bytes its stream makes.
        ByteBuffer bytes = MapFromStoredBytes(read.bytes, read.firstSize, storesInScreenblocks(read.firstSize));
        // Tiles the tile set lacks are asked about first: turned down, the map stays as it was,
        // markers and all, and the open leaves no trace.
        if (!acceptTilesOfNewMap(bytes)) {
            putCellMarkersBack(markers);
            break;
        }
        opened = true;
        // The new map, drawn and shaped, is one step; it is what the file holds, so the history
        // counts it as saved.
        const StepScope step(*this, MapAction::OpenRawMap);
        markMapSaved();
        // The bytes arrive with their first size and are drawn at once, also when that size is
        // the one the map already had.
        applyMap(std::move(bytes), read.firstSize);
        // One pass of pending events lets the window repaint before the size list is built;
        // input waits, so nothing can start another command half-way through this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FillSizeList(true, 0);
        noteFileUsed(FileKind::RawMap, path);
        break;
    }
    }
    setWindowTitle(state.baseCaption);
    return opened;
}

void frmMain::mnuSaveTileMap_Click()
{
    // A map of another shape than the raw open takes (a large or tiny Sphere layer) would be
    // written as a file the editor then refuses: the user decides before choosing where.
    const qint64 length = qint64(state.mapData.size());
    if (!RawMapOpensAgain(length, colourMode())) {
        state.lastAnswer = MsgBox(this, Messages::SaveMapThatCannotBeOpened(length, colourMode()));
        if (state.lastAnswer != MsgAnswer::Yes)
            return;
    }
    const FileKindRow &raw = FileKindRowOf(FileKind::RawMap);
    for (;;) {
        // The chosen filter may give the name its ending: "map.bin" saved as an LZ77-compressed
        // map is "map.bin.lz", the name that tells it compressed when it is opened again.
        clsCommonDialog dialog;
        dialog.SetFilterEndings(raw.saveFilterEndings);
        state.mapFilePath = dialog.ShowSave(this, raw.saveTitle, QString(), dialogFolder(raw.kind),
                                            raw.saveFilter, DialogFlags::Save);
        if (state.mapFilePath.isEmpty())
            return;
        rememberFolderOf(raw.kind, state.mapFilePath);
        if (!YetAnotherModule::IsFileInUse(state.mapFilePath))
            break;
        state.lastAnswer = MsgBox(this, Messages::SaveTargetInUse());
        if (state.lastAnswer != MsgAnswer::Yes)
            return;
    }
    saveTileMapTo(state.mapFilePath);
}

bool frmMain::saveTileMapTo(const QString &path)
{
    // The old file is replaced only once the new one is complete, so a failed save loses nothing.
    // The file gets the order the option shows, so a map read in screenblocks goes back so; a
    // compressed one is that order's bytes compressed.
    const MapSize size{mapWidth(), mapHeight()};
    const FileStatus written = YetAnotherModule::WriteFileBytes(
        path, MapFileBytes(StoredMapBytes(state.mapData, size, storesInScreenblocks(size)), path));
    if (!written.ok()) {
        state.mapWasSaved = false;
        MsgBox(this, Messages::SaveFailed(path, written.reason));
        return false;
    }
    state.mapWasSaved = true;
    markMapSaved();
    noteFileUsed(FileKind::RawMap, path);
    MsgBox(this, Messages::TileMapSaved());
    return true;
}

void frmMain::connectRawMapFiles()
{
    connect(mnuOpenTMRaw, &QAction::triggered, this, &frmMain::mnuOpenTMRaw_Click);
    connect(mnuSaveTileMap, &QAction::triggered, this, &frmMain::mnuSaveTileMap_Click);
}
