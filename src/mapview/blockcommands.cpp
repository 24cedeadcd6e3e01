// The Edit menu's commands on the selected cells: Cut, Copy, Delete and the two flips, Paste with
// the block following the pointer until a left press places it, and the move of the selection by
// a drag from inside it. Each change of the map is one step of the history; the preview of a
// paste is drawn over the map view, never into the map or its picture.
#include "app/MessageBox.h"
#include "app/frmMain.h"
#include "editing/BlockClipboard.h"
#include "editing/BlockEdits.h"
#include "editing/EditingMessages.h"
#include "editing/MapZoom.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

void frmMain::connectBlockCommands()
{
    connect(mnuCut, &QAction::triggered, this, &frmMain::mnuCut_Click);
    connect(mnuCopy, &QAction::triggered, this, &frmMain::mnuCopy_Click);
    connect(mnuPaste, &QAction::triggered, this, &frmMain::mnuPaste_Click);
    connect(mnuDelete, &QAction::triggered, this, &frmMain::mnuDelete_Click);
    connect(mnuFlipH, &QAction::triggered, this, &frmMain::mnuFlipH_Click);
    connect(mnuFlipV, &QAction::triggered, this, &frmMain::mnuFlipV_Click);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &frmMain::updateEditEntries);
}

MapBlock frmMain::clipboardBlock()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(QLatin1String(kMapBlockMimeType))) {
        const BlockRead read = ReadBlockBinary(data->data(QLatin1String(kMapBlockMimeType)));
        if (read.ok())
            return read.block;
    }
    if (data->hasText()) {
        const BlockRead read = ReadBlockText(data->text());
        if (read.ok())
            return read.block;
    }
    return {};
}

bool frmMain::editEntryUsable(const EnablingRule &rule) const
{
    if (rule.kind == Enabling::SweptPaste)
        return clipboardBlock().isValid();
    return !mapSelection_.isEmpty() && (!rule.usableIn || rule.usableIn(colourMode()));
}

void frmMain::updateEditEntries()
{
    for (QAction *entry : {mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuFlipH, mnuFlipV})
        entry->setEnabled(controlsEnabled_ && editEntryUsable(enablingOf(entry)));
}

void frmMain::editSelection(MapAction action, const std::function<MapEdit()> &command)
{
    if (!controlsEnabled_ || mapSelection_.isEmpty())
        return;
    const StepScope step(*this, action, mapSelection_);
    const MapEdit edit = command();
    if (edit.changed)
        redrawMapCells(edit.cells);
}

void frmMain::mnuCopy_Click()
{
    if (!controlsEnabled_ || mapSelection_.isEmpty())
        return;
    const MapBlock block = CopyMapBlock(state.mapData, mapSize(), colourMode(), mapSelection_);
    if (!block.isValid())
        return;
    auto *data = new QMimeData;
    data->setData(QLatin1String(kMapBlockMimeType), WriteBlockBinary(block));
    data->setText(WriteBlockText(block));
    QGuiApplication::clipboard()->setMimeData(data);
}

void frmMain::mnuCut_Click()
{
    mnuCopy_Click();
    editSelection(MapAction::Cut,
                  [this] { return DeleteCells(state.mapData, mapSize(), colourMode(), mapSelection_); });
}

void frmMain::mnuDelete_Click()
{
    editSelection(MapAction::Delete,
                  [this] { return DeleteCells(state.mapData, mapSize(), colourMode(), mapSelection_); });
}

void frmMain::mnuFlipH_Click()
{
    if (!HasFlips(colourMode()))
        return;
    editSelection(MapAction::FlipHorizontally, [this] {
        return FlipCells(state.mapData, mapSize(), colourMode(), mapSelection_, Qt::Horizontal);
    });
}

void frmMain::mnuFlipV_Click()
{
    if (!HasFlips(colourMode()))
        return;
    editSelection(MapAction::FlipVertically, [this] {
        return FlipCells(state.mapData, mapSize(), colourMode(), mapSelection_, Qt::Vertical);
    });
}

void frmMain::mnuPaste_Click()
{
    if (!controlsEnabled_)
        return;
    const MapBlock block = clipboardBlock();
    if (!block.isValid())
        return;
    const BlockFit fit = FitBlockToMap(block, colourMode(), state.tileSet.tileCount);
    if (!fit.fits()) {
        // The block asked for replaces any under way, refused or not: the next press places nothing.
        endPaste();
        MsgBox(this, {BlockTileRefusalText(fit.refusedTile, state.tileSet.tileCount), MsgButtons::Ok,
                      MsgIcon::Warning, QStringLiteral("WARNING")});
        return;
    }
    pastedBlock_ = fit.block;
    drawPastePicture();
    // Over the map already (Ctrl+V), the block shows at once.
    const QPoint pointer = picTileMap->mapFromGlobal(QCursor::pos());
    const int zoom = picTileMap->zoom();
    QPoint cell;
    if (picTileMap->underMouse()
        && heldMapCell(ScreenToPicture(pointer.x(), zoom), ScreenToPicture(pointer.y(), zoom), cell))
        showPastePreview(cell);
}

std::optional<QPoint> frmMain::pastePlace(QPoint cell) const
{
    return ClampBlockCell(cell, QSize(pastedBlock_.width, pastedBlock_.height), mapSize());
}

void frmMain::showPastePreview(QPoint cell)
{
    const std::optional<QPoint> place = pastePlace(cell);
    if (!place) {
        picTileMap->setOverlay({}, {});
        return;
    }
    picTileMap->setOverlay(pastePicture_, kTileSize * *place);
}

void frmMain::drawPastePicture()
{
    QImage picture(kTileSize * pastedBlock_.width, kTileSize * pastedBlock_.height, QImage::Format_RGB32);
    picture.fill(picTileMap->backColor());
    RenderMapEntries(picture, pastedBlock_.bytes, colourMode(), state.tileSet, picTileMap->backColor().rgb(),
                     {{0, std::size_t(pastedBlock_.width) * std::size_t(pastedBlock_.height)}});
    pastePicture_ = picture;
}

void frmMain::fitPasteToTileSet()
{
    if (!isPasting())
        return;
    if (!FitBlockToMap(pastedBlock_, colourMode(), state.tileSet.tileCount).fits()) {
        endPaste();
        return;
    }
    drawPastePicture();
    if (!picTileMap->overlay().isNull())
        picTileMap->setOverlay(pastePicture_, picTileMap->overlayPosition());
}

void frmMain::placePastedBlock(QPoint cell)
{
    const std::optional<QPoint> place = pastePlace(cell);
    if (!place)
        return;
    const StepScope step(*this, MapAction::Paste, QRect(*place, QSize(pastedBlock_.width, pastedBlock_.height)));
    const MapEdit edit = PasteBlock(state.mapData, mapSize(), colourMode(), pastedBlock_, *place);
    if (edit.changed)
        redrawMapCells(edit.cells);
}

void frmMain::endPaste()
{
    pastedBlock_ = {};
    pastePicture_ = {};
    picTileMap->setOverlay({}, {});
}

bool frmMain::startMove(QPoint cell)
{
    // A move whose release never came (a dialog took the pointer) ends at the next press.
    move_.reset();
    if (!mapSelection_.contains(cell))
        return false;
    move_ = MoveUnderWay{cell, mapSelection_, state.mapData, mapSize(), mapSelection_};
    return true;
}

void frmMain::restoreMoveStart()
{
    for (const QRect &cells : {move_->at, move_->selection})
        for (const ByteRange &r : CellRowRanges(cells, mapSize(), bytesPerEntry()))
            std::copy_n(move_->bytes.begin() + r.offset, r.length, state.mapData.begin() + r.offset);
}

void frmMain::dragMove(QPoint cell)
{
    if (!move_)
        return;
    // A map of another size or entries than the move began with is no longer the one it moves.
    if (move_->size != mapSize() || move_->bytes.size() != state.mapData.size()) {
        move_.reset();
        return;
    }
    // Always from the map as the drag found it, so that the cells passed over keep their entries.
    const QRect before = move_->at;
    continueStroke(MapAction::Move);
    restoreMoveStart();
    const MovedCells moved = MoveCells(state.mapData, mapSize(), colourMode(), move_->selection, cell - move_->from);
    move_->at = moved.selection;
    redrawMapCells(before.united(move_->selection).united(moved.selection));
    selectMapCells(moved.selection);
}

void frmMain::finishMove()
{
    move_.reset();
}

void frmMain::cancelMove()
{
    if (!move_)
        return;
    if (move_->size == mapSize() && move_->bytes.size() == state.mapData.size()) {
        restoreMoveStart();
        redrawMapCells(move_->at.united(move_->selection));
    }
    selectMapCells(move_->selection);
    move_.reset();
}
