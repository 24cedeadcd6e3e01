// Taking and giving back the enabled states of a window's widgets and actions.
#include "widgets/EnabledStates.h"

#include <QAction>
#include <QWidget>

namespace {
// Enabled in itself: Qt marks a widget disabled by its own call apart from one disabled only by
// a container.
bool ownState(const QWidget &widget)
{
    return !widget.testAttribute(Qt::WA_ForceDisabled);
}
} // namespace

EnabledStates::EnabledStates(const QWidget &window)
{
    for (QWidget *widget : window.findChildren<QWidget *>())
        widgets_.emplace_back(widget, ownState(*widget));
    // Menus' own entries are their children: they are found with the rest.
    for (QAction *action : window.findChildren<QAction *>())
        actions_.emplace_back(action, action->isEnabled());
}

void EnabledStates::restore() const
{
    for (const auto &[widget, enabled] : widgets_)
        if (widget && ownState(*widget) != enabled)
            widget->setEnabled(enabled);
    for (const auto &[action, enabled] : actions_)
        if (action && action->isEnabled() != enabled)
            action->setEnabled(enabled);
}
