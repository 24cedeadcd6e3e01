#pragma once
// The enabled state of every widget and action inside a window, taken before the window is
// disabled as a whole and given back once it is enabled again. Qt keeps a widget's own state
// through its window's, but not everything does: a submenu's entry in its parent menu follows the
// menu's enabled state through every change of the window's, so enabling the window again would
// make usable the submenus that were off.
#include <QPointer>
#include <utility>
#include <vector>

class QAction;
class QWidget;

class EnabledStates {
public:
    // Takes the states of everything inside window as they are now.
    explicit EnabledStates(const QWidget &window);

    // Sets back every state taken that has changed since; what has gone since is passed over.
    void restore() const;

private:
    // A widget's own state, which its container's does not change.
    std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
    std::vector<std::pair<QPointer<QAction>, bool>> actions_;
};
