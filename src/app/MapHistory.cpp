// The history's steps: one swap for undo and redo alike, the record deciding the direction.
#include "app/MapHistory.h"

#include <QUndoStack>
#include <utility>

// Names the steps of the undo history and carries the map back and forth across them. Each step
// owns one record and one size list state, and undo and redo hand both to the same callback, which
// exchanges them with what is shown. The record's mapIsPastStep tells which side of the step the
// map is on, so the callback has to leave it true to the map after each exchange. The byte counts
// at the end let a caller see how much memory a whole stack holds.
QString StepName(MapAction action)
{
    switch (action) {
    case MapAction::Paint:
        return QStringLiteral("Paint");
    case MapAction::Fill:
        return QStringLiteral("Fill");
    case MapAction::PaintPalette:
        return QStringLiteral("Paint Palette");
    case MapAction::ChangeAllPalettes:
        return QStringLiteral("Change All Palettes");
    case MapAction::ShiftUp:
        return QStringLiteral("Shift Up");
    case MapAction::ShiftDown:
        return QStringLiteral("Shift Down");
    case MapAction::ShiftRight:
        return QStringLiteral("Shift Right");
    case MapAction::ShiftLeft:
        return QStringLiteral("Shift Left");
    case MapAction::IncreaseWidth:
        return QStringLiteral("Increase Width");
    case MapAction::DecreaseWidth:
        return QStringLiteral("Decrease Width");
    case MapAction::IncreaseHeight:
        return QStringLiteral("Increase Height");
    case MapAction::DecreaseHeight:
        return QStringLiteral("Decrease Height");
    case MapAction::EnterSize:
        return QStringLiteral("Enter Size");
    case MapAction::PresetSize:
        return QStringLiteral("Preset Size");
    case MapAction::KeepRatioSize:
        return QStringLiteral("Keep Ratio Size");
    case MapAction::OpenRawMap:
        return QStringLiteral("Open TileMap");
    case MapAction::OpenSphereMap:
        return QStringLiteral("Open Sphere Map");
    case MapAction::ScreenblockOrder:
        return QStringLiteral("Screenblock Order");
    case MapAction::FloodFill:
        return QStringLiteral("Flood Fill");
    case MapAction::RectangleFill:
        return QStringLiteral("Rectangle Fill");
    case MapAction::Paste:
        return QStringLiteral("Paste");
    case MapAction::Cut:
        return QStringLiteral("Cut");
    case MapAction::Move:
        return QStringLiteral("Move");
    case MapAction::Delete:
        return QStringLiteral("Delete");
    case MapAction::FlipHorizontally:
        return QStringLiteral("Flip Horizontally");
    case MapAction::FlipVertically:
        return QStringLiteral("Flip Vertically");
    }
    // Only a value outside the enumerators gets here and yields a null string. With no default
    // case, a compiler can warn when a new action has no name.
    return {};
}

MapHistoryStep::MapHistoryStep(const QString &text, MapChange change, SizeListState otherList, Swap swap)
    : QUndoCommand(text), change_(std::move(change)), otherList_(std::move(otherList)), swap_(std::move(swap))
{
}

void MapHistoryStep::redo()
{
    // QUndoStack::push() calls redo() at once. The flag is never cleared, so this skips just that
    // first call.
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    // Swapping is its own inverse, so a swap with the map already past the step would take it back
    // instead of forward.
    if (!change_.mapIsPastStep)
        swap();
}

void MapHistoryStep::undo()
{
    if (change_.mapIsPastStep)
        swap();
}

void MapHistoryStep::swap()
{
    swap_(change_, otherList_);
}

std::size_t MapHistoryStep::heldBytes() const
{
    // sizeof covers the members themselves, so the strings add only their buffers: a capacity of
    // 10 adds 20 bytes. Capacity is used, not length, because reserved room takes memory too.
    return sizeof(*this) + HeldBytes(change_) + std::size_t(otherList_.tag.capacity()) * sizeof(QChar)
        + std::size_t(text().capacity()) * sizeof(QChar);
}

std::size_t HistoryHeldBytes(const QUndoStack &stack)
{
    std::size_t bytes = 0;
    // count() includes undone steps that can still be redone. A command of another type fails the
    // cast and adds nothing.
    for (int i = 0; i < stack.count(); ++i)
        if (const auto *step = dynamic_cast<const MapHistoryStep *>(stack.command(i)))
            bytes += step->heldBytes();
    return bytes;
}
