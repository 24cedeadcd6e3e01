#pragma once
// The steps of the map's editing history. Each step holds its record of what changed and the size
// list as it was on the other side of the step, and moves the map across through the window.
#include "mapdata/MapChange.h"

#include <QString>
#include <QUndoCommand>
#include <cstddef>
#include <functional>

class QUndoStack;

// The user actions that are steps of the history. The shifts follow the direction codes.
enum class MapAction {
    Paint,
    Fill,
    PaintPalette,
    ChangeAllPalettes,
    ShiftUp,
    ShiftDown,
    ShiftRight,
    ShiftLeft,
    IncreaseWidth,
    DecreaseWidth,
    IncreaseHeight,
    DecreaseHeight,
    EnterSize,
    PresetSize,
    KeepRatioSize,
    OpenRawMap,
    OpenSphereMap,
    ScreenblockOrder,
    FloodFill,
    RectangleFill,
    Paste,
    Cut,
    Move,
    Delete,
    FlipHorizontally,
    FlipVertically,
};

// The step's name in the Undo and Redo entries: "Paint" gives "Undo Paint".
QString StepName(MapAction action);

// The keep-ratio size list as shown with a map: its selected item (-1 for none) and its tag.
struct SizeListState {
    int index = -1;
    QString tag;

    friend bool operator==(const SizeListState &, const SizeListState &) = default;
};

class MapHistoryStep : public QUndoCommand {
public:
    // Swaps the record with the map and the list state with the list shown, and redraws.
    using Swap = std::function<void(MapChange &change, SizeListState &list)>;

    MapHistoryStep(const QString &text, MapChange change, SizeListState otherList, Swap swap);

    // The user's action has already taken the map past the step when it is pushed: the push's
    // own redo does nothing.
    void redo() override;
    void undo() override;

    // The bytes this step keeps in memory.
    std::size_t heldBytes() const;
    const MapChange &change() const { return change_; }

private:
    void swap();

    MapChange change_;
    SizeListState otherList_;
    Swap swap_;
    bool pushed_ = false;
};

// The bytes all steps of a stack keep.
std::size_t HistoryHeldBytes(const QUndoStack &stack);
