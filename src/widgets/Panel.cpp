// Group box with mouse-move reporting.
#include "widgets/Panel.h"

#include "widgets/MouseCodes.h"

#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionGroupBox>

Panel::Panel(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    // Without tracking, Qt reports moves only while a button is held, and plain hovering over the
    // panel would raise no mouseMove.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::paintEvent(QPaintEvent *event)
{
    // What the group box's own paint draws, from what it draws it from.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Whatever the style reads for the drawing must go into these bytes: a property left out would
    // keep the old picture showing after it changed.
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << option.rect << quint32(option.state) << option.text << quint32(option.textAlignment)
        << option.textColor << quint32(option.features) << option.lineWidth << option.midLineWidth
        << quint32(option.subControls) << quint32(option.activeSubControls)
        << option.palette.cacheKey() << font().key() << style()->name();
    cache_.paint(*this, *event, key, [&](QPainter &painter) {
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    });
}

void Panel::mouseMoveEvent(QMouseEvent *event)
{
    // The casts cut towards zero. buttons() gives the held buttons, since button() is NoButton for
    // a move; left and right together make 1 + 2 = 3.
    emit mouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()),
                   int(event->position().x()), int(event->position().y()));
    QGroupBox::mouseMoveEvent(event);
}
