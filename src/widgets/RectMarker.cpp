// Rectangle outline marker: the border is drawn inside the marker's bounds.
#include "widgets/RectMarker.h"

#include <QPainter>

RectMarker::RectMarker(QWidget *parent, QColor colour, int borderWidth, bool dotted)
    : QWidget(parent), colour_(colour), borderWidth_(borderWidth), dotted_(dotted)
{
    // Presses and moves go to the view beneath, as if the marker were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing is filled behind the border, so the picture shows through the middle.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void RectMarker::setBorderWidth(int width)
{
    if (width == borderWidth_)
        return;
    borderWidth_ = width;
    update();
}

void RectMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (dotted_) {
        QPen pen(colour_, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // The border is held to the marker's size: 5 on a 6 x 4 marker becomes 4, filling it whole,
    // and h - b stays at 0.
    const int w = width(), h = height(), b = std::min({borderWidth_, w, h});
    p.fillRect(0, 0, w, b, colour_);
    p.fillRect(0, h - b, w, b, colour_);
    p.fillRect(0, 0, b, h, colour_);
    p.fillRect(w - b, 0, b, h, colour_);
}
