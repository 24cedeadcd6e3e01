// The map's editing history: one step per user action that changes the map, Undo and Redo in the
// Edit menu, and the question about unsaved changes when the window is closed.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/KeepRatioSizes.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteMapRenderer.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUndoStack>
#include <algorithm>

namespace {
// Beyond this share of the map's cells a changed-cells redraw costs more than drawing it all.
constexpr std::size_t kCellRedrawShare = 4;

// The menu entry's text for the step it would take, as Qt's own undo actions name it.
QString entryText(const QString &verb, const QString &step)
{
    return step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
}

std::vector<EntrySpan> entrySpans(const std::vector<ByteRange> &ranges, int bytesPerEntry)
{
    std::vector<EntrySpan> spans;
    spans.reserve(ranges.size());
    for (const ByteRange &r : ranges) {
        const std::size_t first = r.offset / std::size_t(bytesPerEntry);
        const std::size_t last = (std::size_t(r.offset) + r.length - 1) / std::size_t(bytesPerEntry);
        spans.push_back({first, last - first + 1});
    }
    return spans;
}

std::size_t spanCells(const std::vector<EntrySpan> &spans)
{
    std::size_t cells = 0;
    for (const EntrySpan &s : spans)
        cells += s.count;
    return cells;
}

bool holdsSize(const ByteBuffer &bytes, MapSize size, int bytesPerEntry)
{
    return size.width >= 1 && size.height >= 1
        && bytes.size() == std::size_t(size.width) * std::size_t(size.height) * std::size_t(bytesPerEntry);
}
} // namespace

void frmMain::connectHistory()
{
    connect(mnuUndo, &QAction::triggered, this, &frmMain::mnuUndo_Click);
    connect(mnuRedo, &QAction::triggered, this, &frmMain::mnuRedo_Click);
    connect(mapHistory, &QUndoStack::indexChanged, this, &frmMain::updateHistoryEntries);
    connect(mapHistory, &QUndoStack::cleanChanged, this, &frmMain::updateHistoryEntries);
    // Connected after the list's own handler, so that handler still sees the item before.
    connect(cmbTMSize, &QComboBox::currentIndexChanged, this, [this](int index) { settledSizeIndex_ = index; });
    updateHistoryEntries();
}

void frmMain::updateHistoryEntries()
{
    mnuUndo->setEnabled(controlsEnabled_ && mapHistory->canUndo());
    mnuRedo->setEnabled(controlsEnabled_ && mapHistory->canRedo());
    mnuUndo->setText(entryText(QStringLiteral("&Undo"), mapHistory->undoText()));
    mnuRedo->setText(entryText(QStringLiteral("&Redo"), mapHistory->redoText()));
}

void frmMain::mnuUndo_Click()
{
    moveThroughHistory(false);
}

void frmMain::mnuRedo_Click()
{
    moveThroughHistory(true);
}

void frmMain::moveThroughHistory(bool forward)
{
    // A stroke still held down becomes a step of its own first, so it is the one taken back; a
    // move under way ends there, its map no longer the one the history leaves.
    finishMove();
    finishOpenStep();
    if (!controlsEnabled_ || stepDepth_ > 0 || !(forward ? mapHistory->canRedo() : mapHistory->canUndo()))
        return;
    const auto *step =
        static_cast<const MapHistoryStep *>(mapHistory->command(mapHistory->index() - (forward ? 0 : 1)));
    // Every change of the map goes through a step, so the map is always where the history left
    // it; should that ever fail, a step applied to another map would corrupt it: forget them all.
    if (!CanSwapMapChange(step->change(), state.mapData, {mapWidth(), mapHeight()})) {
        clearHistory();
        return;
    }
    if (forward)
        mapHistory->redo();
    else
        mapHistory->undo();
}

void frmMain::clearHistory()
{
    openStep_.reset();
    mapHistory->clear();
    settledSizeIndex_ = cmbTMSize->currentIndex();
}

void frmMain::forgetHistoryKeepingChanges()
{
    finishOpenStep();
    const bool saved = mapHistory->isClean();
    clearHistory();
    if (!saved)
        mapHistory->resetClean();
}

SizeListState frmMain::shownSizeList() const
{
    return {cmbTMSize->currentIndex(), cmbTMSizeTag};
}

SizeListState frmMain::sizeListBeforeStep() const
{
    return {settledSizeIndex_, cmbTMSizeTag};
}

void frmMain::beginStep(MapAction action, std::optional<QRect> cells)
{
    // A step kept to some cells is one command's, on those cells: nothing nests inside it.
    if (stepDepth_ > 0) {
        ++stepDepth_;
        return;
    }
    // A stroke still held down is a step of its own, pushed before this one begins (with the
    // depth still 0, or it would stay open and this step's record would take it in or lose it).
    // Another command during a move ends the move where it is: its map before is gone.
    finishMove();
    finishOpenStep();
    ++stepDepth_;
    const MapSize size{mapWidth(), mapHeight()};
    if (cells && holdsSize(state.mapData, size, bytesPerEntry())) {
        // Only the cells the command writes are kept: a paste into the largest map copies and
        // compares its own cells, not the map's half a megabyte.
        openStep_ = OpenStep{action, false, false, {}, size, sizeListBeforeStep(), {},
                             TakeMapRanges(state.mapData, CellRowRanges(*cells, size, bytesPerEntry()))};
        return;
    }
    openStep_ = OpenStep{action, false, false, state.mapData, size, sizeListBeforeStep(), {}, {}};
}

void frmMain::endStep()
{
    if (--stepDepth_ > 0)
        return;
    finishOpenStep();
}

void frmMain::continueStroke(MapAction action)
{
    if (stepDepth_ > 0)
        return; // part of the step under way
    if (openStep_ && openStep_->stroke && openStep_->action == action)
        return;
    finishOpenStep();
    openStep_ = OpenStep{action, true, false, state.mapData, {mapWidth(), mapHeight()}, sizeListBeforeStep(), {}, {}};
}

void frmMain::finishStroke()
{
    if (stepDepth_ == 0 && openStep_ && openStep_->stroke)
        finishOpenStep();
}

void frmMain::noteResize(MapSize from, MapSize to)
{
    if (openStep_ && !openStep_->hints.resize)
        openStep_->hints.resize = ResizedMap{from, to, {}};
}

void frmMain::noteShift(int direction)
{
    if (openStep_ && !openStep_->hints.shiftDirection)
        openStep_->hints.shiftDirection = direction;
}

void frmMain::markMapSaved()
{
    if (stepDepth_ > 0 && openStep_) {
        openStep_->matchesFile = true; // clean once the step is pushed
        return;
    }
    finishOpenStep();
    mapHistory->setClean();
}

void frmMain::finishOpenStep()
{
    if (!openStep_ || stepDepth_ > 0)
        return;
    OpenStep step = std::move(*openStep_);
    openStep_.reset();
    // A list left with no selection by a silent rebuild told no one.
    settledSizeIndex_ = cmbTMSize->currentIndex();
    const MapSize size{mapWidth(), mapHeight()};
    const int bytes = bytesPerEntry();
    const bool beforeHeld = step.cellsKept ? step.size == size : holdsSize(step.bytes, step.size, bytes);
    if (!beforeHeld || !holdsSize(state.mapData, size, bytes)) {
        // A map whose bytes disagree with its view cannot be recorded, nor can later steps be
        // laid over it; nor can a step kept to some cells that changed the map's size.
        clearHistory();
        return;
    }
    MapChange change = step.cellsKept
        ? RecordRangesChange(*step.cellsKept, state.mapData, size, bytes)
        : RecordMapChange(std::move(step.bytes), step.size, state.mapData, size, bytes, step.hints);
    if (!change.isEmpty())
        mapHistory->push(new MapHistoryStep(StepName(step.action), std::move(change), step.list,
                                            [this](MapChange &c, SizeListState &l) { swapHistoryStep(c, l); }));
    if (step.matchesFile)
        mapHistory->setClean();
}

void frmMain::swapHistoryStep(MapChange &change, SizeListState &list)
{
    const MapSize previous{mapWidth(), mapHeight()};
    MapSize size = previous;
    SwapMapChange(change, state.mapData, size);
    if (size != previous) {
        state.mapSize = size;
        showMapViewSize();
        // The selection is the user's and stays, unless it no longer fits the map.
        if (fitSelection())
            retakeSelection();
        fitMapSelection();
    }
    showRestoredMap(previous, change);

    const SizeListState shown = shownSizeList();
    const bool otherEntryCount = std::size_t(size.width) * size.height != std::size_t(previous.width) * previous.height;
    showSizeList(list, otherEntryCount);
    list = shown;
}

void frmMain::showRestoredMap(MapSize previous, const MapChange &change)
{
    const ColourMode mode = colourMode();
    const MapSize size{mapWidth(), mapHeight()};
    const std::size_t cells = std::size_t(size.width) * size.height;
    // The palette map is drawn whenever its tab is shown; hidden, it waits for that or for its
    // pixels to be asked for, as it does after painting.
    const bool paletteMapShown = HasPalettes(mode) && frmPalMap->isVisible();

    std::vector<EntrySpan> spans;
    if (const std::vector<ByteRange> *ranges = ChangedByteRanges(change))
        spans = entrySpans(*ranges, change.bytesPerEntry);
    // A view of a new shape holds no drawing of the map yet: it is drawn whole.
    const bool sameShape = size == previous;
    const bool fewCells = sameShape && !spans.empty() && spanCells(spans) * kCellRedrawShare <= cells;
    const bool palettesOnly = sameShape && std::holds_alternative<ChangedPalettes>(change.record);

    if (fewCells) {
        RenderMapEntries(picTileMap->image(), state.mapData, mode, state.tileSet, picTileMap->backColor().rgb(),
                         spans, realColourSources());
        if (paletteMapShown) {
            for (const EntrySpan &span : spans)
                for (std::size_t n = span.first; n < span.first + span.count; ++n)
                    RenderPaletteMapCell(picPalMap->image(), picTileMap->image(), state.mapData, mode,
                                         int(n % size.width), int(n / size.width), picPalette->image(),
                                         HScrollOpacity->value());
            picPalMap->update();
        } else {
            markPaletteMapStale();
        }
    } else {
        // The map view shows no palettes but in the console's colours: a palette-wide change
        // leaves it as it is otherwise.
        if (!palettesOnly || drawsRealColours()) {
            // Every map the history holds was drawn once with this tile set, which replaced the
            // tiles it lacks: there is nothing to ask.
            RenderMapImage(picTileMap->image(), state.mapData, mode, state.tileSet,
                           picTileMap->backColor().rgb(), {}, realColourSources());
        }
        if (paletteMapShown)
            RenderPaletteMap();
        else
            markPaletteMapStale();
    }
    if (size != previous)
        UpdateMapSizeDisplay();
    picTileMap->update();
}

void frmMain::showSizeList(const SizeListState &list, bool rebuild)
{
    // Shown as it was, without running the list's handler: the map already has its shape.
    const QSignalBlocker quiet(cmbTMSize);
    if (rebuild) {
        cmbTMSize->clear();
        for (const MapSize &size : KeepRatioSizesForBytes(qint64(state.mapData.size()), bytesPerEntry()))
            cmbTMSize->addItem(SizeItemText(size));
    }
    cmbTMSize->setCurrentIndex(list.index);
    settledSizeIndex_ = list.index;
    cmbTMSizeTag = list.tag;
}

bool frmMain::mayClose()
{
    // The raw open lets pending events run once, mid-way: a close asked for then waits for the
    // next request, the open done.
    if (stepDepth_ > 0)
        return false;
    finishOpenStep();
    if (mapHistory->isClean())
        return true;
    state.lastAnswer = MsgBox(this, Messages::SaveChangesBeforeClosing());
    switch (state.lastAnswer) {
    case MsgAnswer::Yes:
        // A save that did not happen (no file chosen, or the write failed) keeps the window.
        mnuSaveTileMap_Click();
        return mapHistory->isClean();
    case MsgAnswer::No:
        return true;
    default:
        return false;
    }
}
