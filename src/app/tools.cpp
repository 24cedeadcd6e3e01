// The Tools menu: which tool the map view's left button uses. Paint is the painting of
// mapview/paint.cpp; the fills write the brush over a region of like cells or over a dragged
// rectangle, each press one step of the history. The right button picks and the middle does
// nothing in every tool, as with Paint.
#include "app/frmMain.h"
#include "editing/BrushEntries.h"
#include "editing/MapFills.h"
#include "mapdata/Captions.h"
#include "mapview/MapRenderer.h"
#include "mapview/TileDrawing.h"
#include "widgets/MouseCodes.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace {
// Keeps the single-letter keys of the menus away from the lists and text boxes: a letter typed
// there goes to the control (a list's type-ahead, a box's text), not to a menu entry.
class LetterKeysStayInControls : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !takesLetters(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if ((key->modifiers() & commandKeys) || key->text().size() != 1 || !key->text().at(0).isPrint())
            return false;
        event->accept();
        return true;
    }

private:
    static bool takesLetters(const QObject *object)
    {
        return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractItemView *>(object)
            || qobject_cast<const QLineEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object)
            || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object);
    }
};

// The cells from one corner to the other, both included, whichever way the drag went.
QRect SpannedCells(QPoint from, QPoint to)
{
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}
} // namespace

void frmMain::connectTools()
{
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    const std::pair<QAction *, MapTool> entries[] = {
        {mnuToolPaint, MapTool::Paint},
        {mnuToolSelect, MapTool::Select},
        {mnuToolFloodFill, MapTool::FloodFill},
        {mnuToolRectangleFill, MapTool::RectangleFill},
    };
    for (const auto &[entry, tool] : entries) {
        entry->setCheckable(true);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, tool] { chooseTool(tool); });
    }
    mnuToolPaint->setChecked(true);
    qApp->installEventFilter(new LetterKeysStayInControls(this));
}

void frmMain::chooseTool(MapTool tool)
{
    rectangleStart_.reset();
    selectionStart_.reset();
    tool_ = tool;
    QAction *entry = tool == MapTool::Paint ? mnuToolPaint
        : tool == MapTool::Select           ? mnuToolSelect
        : tool == MapTool::FloodFill        ? mnuToolFloodFill
                                            : mnuToolRectangleFill;
    entry->setChecked(true);
}

bool frmMain::heldMapCell(int x, int y, QPoint &cell) const
{
    const int W = mapWidth();
    const int H = mapHeight();
    if (W <= 0 || H <= 0)
        return false;
    // Floor division: a pixel left of or above the view is outside cell 0.
    const auto cellOf = [](int pixel) { return pixel >= 0 ? pixel / kTileSize : (pixel + 1) / kTileSize - 1; };
    cell = QPoint(std::clamp(cellOf(x), 0, W - 1), std::clamp(cellOf(y), 0, H - 1));
    return true;
}

bool frmMain::toolPress(int shift, int x, int y)
{
    if (tool_ == MapTool::Paint && !isPasting())
        return false;
    holdMapMarker();
    if (x < 0 || y < 0 || x >= kTileSize * mapWidth() || y >= kTileSize * mapHeight())
        return true;
    QPoint cell;
    if (!heldMapCell(x, y, cell))
        return true;
    // A block being pasted is placed by a left press in any tool.
    if (isPasting()) {
        placePastedBlock(cell);
        return true;
    }
    switch (tool_) {
    case MapTool::FloodFill:
        floodFillFrom(cell, (shift & kShiftKey) != 0);
        break;
    case MapTool::RectangleFill:
        rectangleStart_ = cell;
        frmTileMap->setTitle(TileMapCellCaption(cell.x(), cell.y()));
        break;
    case MapTool::Select:
        if (startMove(cell))
            break;
        selectionStart_ = cell;
        selectMapCells(QRect(cell, cell));
        break;
    case MapTool::Paint:
        break;
    }
    return true;
}

void frmMain::toolHover(int x, int y)
{
    QPoint cell;
    if (isPasting() && heldMapCell(x, y, cell))
        showPastePreview(cell);
}

bool frmMain::toolDrag(int x, int y)
{
    if (tool_ == MapTool::Paint || isPasting())
        return isPasting();
    QPoint cell;
    if (!heldMapCell(x, y, cell))
        return true;
    if (move_)
        dragMove(cell);
    if (rectangleStart_) {
        frmTileMap->setTitle(TileMapCellCaption(cell.x(), cell.y()));
        // The rectangle to be filled is framed while it is dragged out.
        const QRect cells = SpannedCells(*rectangleStart_, cell);
        picTileMap->setOutline(QRect(kTileSize * cells.topLeft(), kTileSize * cells.size()));
    }
    if (selectionStart_)
        selectMapCells(SpannedCells(*selectionStart_, cell));
    return true;
}

bool frmMain::toolRelease(int x, int y)
{
    if (tool_ == MapTool::Paint)
        return false;
    QPoint cell;
    if (move_ && heldMapCell(x, y, cell))
        dragMove(cell);
    finishMove();
    if (rectangleStart_ && heldMapCell(x, y, cell))
        fillRectangle(SpannedCells(*rectangleStart_, cell));
    if (selectionStart_ && heldMapCell(x, y, cell))
        selectMapCells(SpannedCells(*selectionStart_, cell));
    if (rectangleStart_)
        selectMapCells(mapSelection_); // the selection's frame again
    rectangleStart_.reset();
    selectionStart_.reset();
    return true;
}

void frmMain::floodFillFrom(QPoint cell, bool sameTile)
{
    const MapBlock brush = BrushEntries(currentBrush());
    {
        const StepScope step(*this, MapAction::FloodFill);
        const MapEdit edit = FloodFill(state.mapData, mapSize(), colourMode(), cell,
                                       sameTile ? FloodMatch::TileNumber : FloodMatch::WholeEntry, brush);
        if (edit.changed)
            redrawMapCells(edit.cells);
    }
    describePaintedBlock(cell.x(), cell.y());
}

void frmMain::fillRectangle(QRect cells)
{
    const MapBlock brush = BrushEntries(currentBrush());
    {
        const StepScope step(*this, MapAction::RectangleFill, cells);
        const MapEdit edit = RectangleFill(state.mapData, mapSize(), colourMode(), cells, brush);
        if (edit.changed)
            redrawMapCells(edit.cells);
    }
    describePaintedBlock(cells.left(), cells.top());
}

void frmMain::redrawMapCells(QRect cells)
{
    cells = cells.intersected(QRect(0, 0, mapWidth(), mapHeight()));
    if (cells.isEmpty())
        return;
    std::vector<EntrySpan> spans;
    spans.reserve(std::size_t(cells.height()));
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        spans.push_back({std::size_t(row) * std::size_t(mapWidth()) + std::size_t(cells.left()),
                         std::size_t(cells.width())});
    RenderMapEntries(picTileMap->image(), state.mapData, colourMode(), state.tileSet, picTileMap->backColor().rgb(),
                     spans);
    markPaletteMapStale();
    picTileMap->update(QRect(kTileSize * cells.topLeft(), kTileSize * cells.size()));
}
