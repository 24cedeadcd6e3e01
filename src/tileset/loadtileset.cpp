// Opening a tile set: the save offer, the file dialog, the header checks (for tile data, its
// checks and its width) and the load; the same without the dialog for a path chosen elsewhere
// (Open Recent, a drop, the command line).
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/TileDrawing.h"
#include "tileset/TileData.h"
#include "tileset/TileSetFile.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>

namespace {
// The division below drops a tile the holder hides only in part; one step more lets the last
// tile always be scrolled wholly into view (where nothing was dropped, it shows one blank tile
// beyond the last).
constexpr int kExtraScrollSteps = 1;

// The far end of a tile set scroll bar: one step per tile the view shows too few, a tile being
// 8 x zoom screen pixels; pictureSide is the tile set's side in its own pixels.
void fitScrollBar(ScrollBar *bar, int pictureSide, int zoom, int holderSize)
{
    const int viewSize = pictureSide * zoom;
    if (viewSize > holderSize + 1) {
        bar->setFarEnd((holderSize - viewSize) / (kTileSize * zoom) - kExtraScrollSteps);
        bar->setEnabled(true);
        bar->show();
    } else {
        bar->setFarEnd(0);
        bar->setEnabled(false);
        bar->hide();
    }
}
} // namespace

void frmMain::connectTileSetLoading()
{
    connect(mnuOpenTileSet, &QAction::triggered, this, &frmMain::mnuOpenTileSet_Click);
}

void frmMain::mnuOpenTileSet_Click()
{
    if (!offerSaveBeforeNewTileSet())
        return;
    // Cancelled, the tile set loaded stays as it was.
    const QString path = chooseFileToOpen(FileKind::TileSet);
    if (!path.isEmpty())
        loadTileSet(path);
}

bool frmMain::openTileSet(const QString &path)
{
    if (!offerSaveBeforeNewTileSet())
        return false;
    return loadTileSet(path);
}

bool frmMain::offerSaveBeforeNewTileSet()
{
    // Without a tile set there is no map worth saving yet.
    if (state.tileSetPath.isEmpty())
        return true;
    state.lastAnswer = MsgBox(this, Messages::SaveBeforeNewTileSet());
    if (state.lastAnswer == MsgAnswer::Cancel)
        return false;
    if (state.lastAnswer == MsgAnswer::Yes) {
        state.mapWasSaved = false;
        if (mnuSaveTileMap->isEnabled())
            mnuSaveTileMap->trigger();
        if (!state.mapWasSaved) {
            state.lastAnswer = MsgBox(this, Messages::LoadTileSetWithoutSaving());
            if (state.lastAnswer == MsgAnswer::No)
                return false;
        }
    }
    return true;
}

bool frmMain::loadTileSet(QString path)
{
    // Tile data is read, and its width asked, before anything is cleared: a Cancel there keeps
    // the tile set and the map. A file refused is not asked about.
    std::optional<TileDataRead> data;
    int tilesPerRow = 0;
    if (IsTileDataPath(path)) {
        data = ReadTileDataFile(path, colourMode());
        if (data->ok()) {
            const std::optional<int> chosen = askTileDataWidth(path);
            if (!chosen)
                return false;
            tilesPerRow = *chosen;
        }
    }

    state.tileSetPath = path;
    // Palettes belong to their tile set: the new one brings its own, if any were kept for it.
    state.palettes.clear();
    state.realColours = false;
    clearTileSet(QSize(state.tileSet.width(), state.tileSet.height()));
    setWindowTitle(LoadingCaption(state.baseCaption));

    TileSet tiles;
    MsgRequest refusal;
    if (data) {
        if (data->ok())
            tiles = TileSetFromTileData(data->bytes, data->kind.bitsPerPixel, tilesPerRow,
                                        picTileSet->backColor().rgb());
        else
            refusal = Messages::TileDataRefusal(*data, path, colourMode());
    } else {
        const TileSetRead read = ReadTileSetFile(path, colourMode());
        if (read.measured) {
            state.tileSetWidth = read.size.width;
            state.tileSetHeight = read.size.height;
        }
        if (read.verdict == TileSetVerdict::Loaded)
            tiles = TileSet::FromPicture(read.image, read.colourNumbers, read.colourTable);
        else
            refusal = Messages::TileSetRefusal(read, path, colourMode());
    }
    if (tiles.isEmpty()) {
        SetControlsEnabled(false);
        state.tileSetPath.clear();
        followTileSetFile();
        palettesChanged();
        setWindowTitle(state.baseCaption);
        MsgBox(this, refusal);
        return false;
    }
    if (tiles.isTileData()) {
        // Tile data has no header: its size is the layout's.
        state.tileSetWidth = tiles.width();
        state.tileSetHeight = tiles.height();
        settings_.setTileDataWidth(path, tiles.tilesPerRow());
    }
    showTileSet(std::move(tiles));
    fitTileSetScrollBars();

    fitSelection();
    ClearTileMap(colourMode());
    if (HasPalettes(colourMode()))
        RenderPaletteMap();

    SetControlsEnabled(true);
    mnuOpenTileMap->menuAction()->setEnabled(true);
    mnuSaveTileMap->setEnabled(true);

    for (QWidget *w : {static_cast<QWidget *>(shpTileSet), static_cast<QWidget *>(shpTileMap),
                       static_cast<QWidget *>(shpPalMap), static_cast<QWidget *>(picTileSet),
                       static_cast<QWidget *>(picTileMap), static_cast<QWidget *>(picPalMap)})
        w->show();

    cmbTMSizeTag = QString::number(mapWidth());
    FillSizeList(false, 0);
    // The steps before were drawn from the old tile set, which may lack tiles they name; the
    // user has been offered a save of the map this load clears.
    clearHistory();
    setWindowTitle(state.baseCaption);
    followTileSetFile();
    noteFileUsed(FileKind::TileSet, path);
    restoreKeptPalettes();
    return true;
}

void frmMain::fitTileSetScrollBars()
{
    fitScrollBar(HTSScroll, state.tileSet.width(), tileSetZoom_, picTSHold->width());
    fitScrollBar(VTSScroll, state.tileSet.height(), tileSetZoom_, picTSHold->height());
}

void frmMain::showTileSet(TileSet tiles)
{
    state.tileSet = std::move(tiles);
    picTileSet->setPicture(tileSetPictureFor(placingBank()));
}

void frmMain::clearTileSet(QSize size)
{
    QImage empty(size, QImage::Format_RGB32);
    empty.fill(picTileSet->backColor());
    showTileSet(TileSet::FromPicture(empty));
}
