// Scroll bar adapter with the editor's 0-to-negative value range.
#include "widgets/ScrollBar.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    // Drawn mirrored, so that 0, the highest value, lies at the left or top end.
    setInvertedAppearance(true);
    // The wheel then scrolls towards the far end on a turn down, as on any scroll bar.
    setInvertedControls(false);
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(8);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The arrows and the track take steps named for the value rising towards the right or
    // bottom end; here that end is the lowest value.
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBar::stepTowardsFarEnd);
}

void ScrollBar::setFarEnd(int maximum)
{
    setRange(std::min(maximum, 0), 0);
}

void ScrollBar::stepTowardsFarEnd(int action)
{
    // Runs before the new position becomes the value, so value() is still the old one.
    switch (action) {
    case SliderSingleStepAdd: setSliderPosition(value() - singleStep()); break;
    case SliderSingleStepSub: setSliderPosition(value() + singleStep()); break;
    case SliderPageStepAdd: setSliderPosition(value() - pageStep()); break;
    case SliderPageStepSub: setSliderPosition(value() + pageStep()); break;
    case SliderToMinimum: setSliderPosition(maximum()); break;
    case SliderToMaximum: setSliderPosition(minimum()); break;
    default: break; // a drag or the wheel already moves by where it is
    }
}

void ScrollBar::keyPressEvent(QKeyEvent *event)
{
    // The keys as on any scroll bar: right, down and Page Down towards the far end, Home to the
    // start, End to the far end.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_Left:
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void ScrollBar::paintEvent(QPaintEvent *event)
{
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        {
            QPainter background(this);
            background.fillRect(event->rect(), palette().window());
        }
        QScrollBar::paintEvent(event);
        return;
    }
    // As the scroll bar's own paint sets it up with nothing hovered or pressed.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    QByteArray key;
    QDataStream stream(&key, QIODevice::WriteOnly);
    stream << option.rect << quint32(option.state) << int(option.orientation) << option.minimum
        << option.maximum << option.sliderPosition << option.sliderValue << option.singleStep
        << option.pageStep << option.upsideDown << quint32(option.subControls)
        << option.palette.cacheKey() << style()->name();
    cache_.paint(*this, *event, key, [&](QPainter &painter) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    });
}
