// The tile set follows its file: a change on disk, once the file has been quiet for a moment,
// loads it again under the same map; Edit > Reload TileSet does the same by hand, and reads the
// placed palette files again too.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/MapTiles.h"
#include "mapdata/RegularFile.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "tileset/TileData.h"
#include "tileset/TileSetFile.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

void frmMain::connectTileSetWatch()
{
    tileSetWatcher = new QFileSystemWatcher(this);
    tileSetWatcher->setObjectName(QStringLiteral("tileSetWatcher"));
    // One save sends several signals: the reload waits until they have stopped.
    tmrTileSetReload = new QTimer(this);
    tmrTileSetReload->setObjectName(QStringLiteral("tmrTileSetReload"));
    tmrTileSetReload->setSingleShot(true);
    tmrTileSetReload->setInterval(kTileSetQuietMs);
    connect(tileSetWatcher, &QFileSystemWatcher::fileChanged, this, &frmMain::tileSetFileChanged);
    connect(tileSetWatcher, &QFileSystemWatcher::directoryChanged, this, &frmMain::tileSetFolderChanged);
    connect(tmrTileSetReload, &QTimer::timeout, this, [this] { reloadTileSet(false); });
    connect(mnuReloadTileSet, &QAction::triggered, this, &frmMain::mnuReloadTileSet_Click);
}

void frmMain::followTileSetFile()
{
    tmrTileSetReload->stop();
    lastReloadRefusal_.clear();
    const QStringList watched = tileSetWatcher->files() + tileSetWatcher->directories();
    if (!watched.isEmpty())
        tileSetWatcher->removePaths(watched);
    tileSetStamp_.clear();
    if (state.tileSetPath.isEmpty())
        return;
    tileSetStamp_ = FileChangeStamp(state.tileSetPath);
    tileSetWatcher->addPath(state.tileSetPath);
    // A file replaced by renaming another over it leaves the watch; its folder tells when it is
    // back.
    tileSetWatcher->addPath(QFileInfo(state.tileSetPath).absolutePath());
}

void frmMain::watchTileSetPathAgain()
{
    if (!state.tileSetPath.isEmpty() && !tileSetWatcher->files().contains(state.tileSetPath)
        && QFileInfo::exists(state.tileSetPath))
        tileSetWatcher->addPath(state.tileSetPath);
}

void frmMain::tileSetFileChanged()
{
    if (state.tileSetPath.isEmpty())
        return;
    watchTileSetPathAgain();
    tmrTileSetReload->start();
}

void frmMain::tileSetFolderChanged()
{
    if (state.tileSetPath.isEmpty())
        return;
    watchTileSetPathAgain();
    if (FileChangeStamp(state.tileSetPath) != tileSetStamp_)
        tmrTileSetReload->start();
}

void frmMain::mnuReloadTileSet_Click()
{
    // The placed palette files are read again with it; a reload that loaded reads them itself.
    if (!reloadTileSet(true))
        reloadPalettes(true);
}

bool frmMain::reloadTileSet(bool byHand)
{
    tmrTileSetReload->stop();
    const QString path = state.tileSetPath;
    if (path.isEmpty())
        return false;
    // Not in the middle of another command's question or dialog, nor while About is open: the
    // change waits for them to end.
    if (!byHand && (QApplication::activeModalWidget() || !isEnabled())) {
        tmrTileSetReload->start();
        return false;
    }
    // A file that is gone (deleted, or between a program's delete and its new copy) is no broken
    // tile set: the tile set shown stays, and the folder's watch brings the file back when it
    // appears again. A reload asked for by hand still says why it failed.
    if (!byHand && !QFileInfo::exists(path))
        return false;

    tileSetStamp_ = FileChangeStamp(path);
    std::optional<MsgRequest> refusal;
    TileSet tiles;
    // The picture's header size, or tile data's layout, which has none.
    TileSetSize size;
    if (IsTileDataPath(path)) {
        // Tile data keeps the width it is laid out in; nothing is asked.
        const TileDataRead read = ReadTileDataFile(path, colourMode());
        if (read.ok())
            tiles = TileSetFromTileData(read.bytes, read.kind.bitsPerPixel, state.tileSet.tilesPerRow(),
                                        picTileSet->backColor().rgb());
        else
            refusal = Messages::TileSetNotReloaded(path, Messages::TileDataRefusal(read, path, colourMode()));
        size = {tiles.width(), tiles.height()};
    } else {
        const TileSetRead read = ReadTileSetFile(path, colourMode());
        if (read.verdict == TileSetVerdict::Loaded)
            tiles = TileSet::FromPicture(read.image, read.colourNumbers, read.colourTable);
        else
            refusal = Messages::TileSetNotReloaded(path, Messages::TileSetRefusal(read, path, colourMode()));
        size = read.size;
    }
    if (!refusal) {
        const TileSetFit fit = CheckTileSetFitsMap(state.mapData, colourMode(),
                                                   state.tileSet.tileCount, tiles.tileCount);
        if (!fit.fits)
            refusal = Messages::ReloadedTileSetLacksMapTiles(path, fit.highestTile, tiles.tileCount);
    }
    if (refusal) {
        // A file saved again in the same broken state is not worth a second message; a reload
        // asked for by hand always says why.
        if (byHand || refusal->text != lastReloadRefusal_)
            MsgBox(this, *refusal);
        lastReloadRefusal_ = refusal->text;
        return false;
    }
    lastReloadRefusal_.clear();

    // Every map the history holds names only tiles the old tile set had; a smaller one may lack
    // some of them, and no restored map may be drawn without its tiles.
    if (tiles.tileCount < state.tileSet.tileCount)
        forgetHistoryKeepingChanges();
    state.tileSetWidth = size.width;
    state.tileSetHeight = size.height;
    // The placed files are read again for it, the tile set's own table among them, before the
    // views draw from its colours.
    state.tileSet = std::move(tiles);
    rereadPalettes(byHand);
    rebuildPaletteMenu();
    showTileSet(state.tileSet);
    fitTileSetScrollBars();
    fitSelection();
    fitPasteToTileSet();
    // The brush is taken again from the new pixels, where it was if it is still there.
    const QPoint cell = selectedBlockCell();
    if (!selectBlockAt(cell.x(), cell.y()))
        selectBlockAt(0, 0);
    redrawMapViews();
    return true;
}

void frmMain::redrawMapViews()
{
    // Every entry has its tile in the new tile set (the reload checked), so nothing is asked and
    // no byte of the map changes; the palette list stays as the user left it.
    RenderMapImage(picTileMap->image(), state.mapData, colourMode(), state.tileSet,
                   picTileMap->backColor().rgb(), [] { return false; }, realColourSources());
    picTileMap->update();
    if (HasPalettes(colourMode()))
        RenderPaletteMap();
}
