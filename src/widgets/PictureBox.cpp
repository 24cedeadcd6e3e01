// Picture view adapter: a persistent QImage and mouse events in whole pixels.
#include "widgets/PictureBox.h"

#include "widgets/MouseCodes.h"
#include "widgets/PictureMemory.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {
QPoint wholePixel(const QMouseEvent *event)
{
    // Positions outside the view (during a drag) stay negative or beyond the edge.
    return QPoint(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
}
} // namespace

PictureBox::PictureBox(QWidget *parent, bool hasImage)
    : QWidget(parent), hasImage_(hasImage), backColor_(palette().color(QPalette::Window))
{
    setMouseTracking(true);
    setAutoFillBackground(!hasImage);
    if (hasImage_)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage &picture)
{
    const QSize before = size();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    resize(image_.size());
    if (before != image_.size())
        emit resized();
    update();
}

void PictureBox::clearPicture()
{
    if (!image_.isNull())
        image_.fill(backColor_);
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    if (!hasImage_)
        return QWidget::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
    if (!overlay_.isNull())
        painter.drawImage(overlayAt_, overlay_);
    if (outline_.isNull())
        return;
    // Light under dark dashes: seen over any tile.
    const QRect frame = outline_.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(frame);
}

void PictureBox::setOverlay(const QImage &picture, QPoint at)
{
    if (picture.isNull() && overlay_.isNull())
        return;
    // Only where the overlay was and where it is now are painted again.
    if (!overlay_.isNull())
        update(QRect(overlayAt_, overlay_.size()));
    overlay_ = picture;
    overlayAt_ = at;
    if (!overlay_.isNull())
        update(QRect(overlayAt_, overlay_.size()));
}

void PictureBox::setOutline(const QRect &pixels)
{
    if (pixels == outline_)
        return;
    outline_ = pixels;
    update();
}

void PictureBox::setPictureSize(int width, int height)
{
    resize(width, height);
    fitImageToSize();
}

void PictureBox::setPictureSizeForRedraw(int width, int height)
{
    if (!hasImage_ || image_.size() == QSize(width, height))
        return setPictureSize(width, height);
    memory_.reshape(image_, width, height);
    // The picture has the new size already: the resize event finds nothing to fit.
    resize(width, height);
    emit resized();
}

void PictureBox::fitImageToSize()
{
    if (!hasImage_ || image_.size() == size())
        return;
    // What was drawn stays at the top left; new area shows the background colour.
    QImage resized = AllocatePicture(width(), height());
    resized.fill(backColor_);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
    emit this->resized();
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (hasImage_)
        fitImageToSize();
    else
        emit resized();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = wholePixel(event);
    emit mouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = wholePixel(event);
    emit mouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = wholePixel(event);
    emit mouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x(), p.y());
    if (rect().contains(p))
        emit clicked();
}
