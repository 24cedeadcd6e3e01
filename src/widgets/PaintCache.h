#pragma once
// A widget's own drawing kept as a picture: drawn again only when what it depends on changes,
// otherwise copied. The style's drawing of a frame or a scroll bar takes many times longer than a
// copy of its pixels, and a window of many of them repaints whole whenever it is shown or grows.
// The picture holds the window's background under the drawing, so the widget paints every one of
// its pixels (Qt::WA_OpaquePaintEvent) and nothing behind it needs drawing.
#include <QByteArray>
#include <QImage>
#include <functional>

class QPaintEvent;
class QPainter;
class QWidget;

class PaintCache {
public:
    // Paints what event asks for of widget. draw paints the whole widget onto the
    // window's background, with the widget's font, pen and render hints; it runs only when key
    // (everything the drawing depends on) or the widget's size has changed since the last time.
    void paint(QWidget &widget, const QPaintEvent &event, const QByteArray &key,
               const std::function<void(QPainter &)> &draw);

private:
    QImage picture_;
    QByteArray key_;
};
