// Opening a tile set: the save offer, the file dialog, the header checks and the load.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapview/TileDrawing.h"
#include "mapdata/RegularFile.h"
#include "tileset/TileSetFile.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/ScrollBar.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>

namespace {
const QString kTileSetFilter = QStringLiteral(
    "All Supported Files (*.bmp, *.png, *.gif, *.dib)|*.bmp;*.png;*.gif;*.dib|"
    "Bitmap Images (*.bmp, *.dib)|*.bmp;*.dib|Portable Network Graphics (*.png)|*.png|"
    "Graphics Interchange Format Images (*.gif)|*.gif");

// The division below drops a tile the holder hides only in part; one step more lets the last
// tile always be scrolled wholly into view (where nothing was dropped, it shows one blank tile
// beyond the last).
constexpr int kExtraScrollSteps = 1;

// The far end of a tile set scroll bar: one step per tile the view shows too few.
void fitScrollBar(ScrollBar *bar, int viewSize, int holderSize)
{
    if (viewSize > holderSize + 1) {
        bar->setFarEnd((holderSize - viewSize) / kTileSize - kExtraScrollSteps);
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
    const QString previousPath = state.tileSetPath;

    if (!state.tileSetPath.isEmpty()) {
        state.lastAnswer = MsgBox(this, Messages::SaveBeforeNewTileSet());
        if (state.lastAnswer == MsgAnswer::Cancel)
            return;
        if (state.lastAnswer == MsgAnswer::Yes) {
            state.mapWasSaved = false;
            if (mnuSaveTileMap->isEnabled())
                mnuSaveTileMap->trigger();
            if (!state.mapWasSaved) {
                state.lastAnswer = MsgBox(this, Messages::LoadTileSetWithoutSaving());
                if (state.lastAnswer == MsgAnswer::No)
                    return;
            }
        }
    }

    state.tileSetPath = clsCommonDialog().ShowOpen(this, QStringLiteral("Open a TileSet Image..."),
                                                   QString(), kTileSetFilter, DialogFlags::Open);
    if (state.tileSetPath.isEmpty()) {
        state.tileSetPath = previousPath;
        return;
    }

    picTileSet->clearPicture();
    setWindowTitle(LoadingCaption(state.baseCaption));

    auto refuse = [this](const MsgRequest &message) {
        SetControlsEnabled(false);
        state.tileSetPath.clear();
        setWindowTitle(state.baseCaption);
        MsgBox(this, message);
    };

    // Reading a device or a FIFO would never end.
    if (KindOfPath(state.tileSetPath) == PathKind::Other)
        return refuse(Messages::NotRegularFile(state.tileSetPath));

    const TileSetKind kind = TileSetKindFor(state.tileSetPath);
    const TileSetSize size = ReadTileSetSize(state.tileSetPath, kind);
    state.tileSetWidth = size.width;
    state.tileSetHeight = size.height;

    switch (CheckTileSetSize(size, colourMode())) {
    case TileSetCheck::BadSize:
        return refuse(Messages::TileSetNotMultipleOfEight(size.width, size.height));
    case TileSetCheck::TooManyTiles:
        return refuse(Messages::TileSetTooManyTiles(colourMode(), size.width, size.height));
    case TileSetCheck::Ok:
        break;
    }

    const QImage image = DecodeTileSetImage(state.tileSetPath, kind, size);
    if (image.isNull())
        return refuse(Messages::InvalidPicture());
    picTileSet->setPicture(image);

    fitScrollBar(HTSScroll, picTileSet->width(), picTSHold->width());
    fitScrollBar(VTSScroll, picTileSet->height(), picTSHold->height());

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
    setWindowTitle(state.baseCaption);
}
