// Group box with mouse-move reporting.
#include "widgets/Panel.h"

#include "widgets/MouseCodes.h"

#include <QMouseEvent>

Panel::Panel(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setMouseTracking(true);
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                   int(event->position().x()), int(event->position().y()));
    QGroupBox::mouseMoveEvent(event);
}
