// Picture view adapter: a persistent QImage and mouse events in whole pixels.
#include "widgets/PictureBox.h"

#include "editing/MapZoom.h"
#include "mapview/ZoomedDrawing.h"
#include "widgets/MouseCodes.h"
#include "widgets/PictureMemory.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {
// Rounds down instead of cutting towards zero: -0.5 becomes -1, still outside the view, where a
// plain cast would give 0, a pixel inside it.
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
    // A plain holder has no picture to cover it, so Qt fills its background; a picture view paints
    // all its pixels itself and skips that fill.
    setAutoFillBackground(!hasImage);
    if (hasImage_)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setPicture(const QImage &picture)
{
    const QSize before = size();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    // image_ is replaced first, so the resize event finds the sizes agreeing and copies nothing: a
    // 10 x 10 picture at zoom 3 gives a 30 x 30 view, and 30 / 3 is 10 again.
    resize(image_.size() * zoom_);
    if (before != size())
        emit resized();
    update();
}

void PictureBox::setZoom(int zoom)
{
    zoom = ClampZoom(zoom);
    if (zoom == zoom_)
        return;
    // Must change before the resize, because fitImageToSize() divides the view's size by zoom_.
    // Going from 2 to 4 with a picture 100 wide, the view becomes 400 wide; divided by the old 2
    // it would stretch the picture to 200.
    zoom_ = zoom;
    // The picture keeps its size: only the view takes the new one.
    if (hasImage_)
        resize(image_.size() * zoom_);
    update();
}

void PictureBox::updatePicturePixels(const QRect &pixels)
{
    // At zoom 4 the single pixel (3, 2) is the 4 x 4 square of screen pixels at (12, 8).
    update(QRect(pixels.topLeft() * zoom_, pixels.size() * zoom_));
}

void PictureBox::setGridLines(const QList<GridLines> &lines)
{
    if (lines == gridLines_)
        return;
    gridLines_ = lines;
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
    // Unzoomed and without lines, screen and picture pixels coincide, so the area is copied
    // straight from the picture.
    if (zoom_ == 1 && gridLines_.isEmpty()) {
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
        if (!overlay_.isNull())
            painter.drawImage(overlayAt_, overlay_);
    } else {
        paintThroughScratch(painter, event->rect().intersected(rect()));
    }
    if (outline_.isNull())
        return;
    // Light under dark dashes: seen over any tile.
    const QRect frame = QRect(outline_.topLeft() * zoom_, outline_.size() * zoom_).adjusted(0, 0, -1, -1);
    // The frame was made one pixel smaller each way because drawRect with a one-pixel pen covers
    // one pixel more than the rectangle's width and height.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(frame);
}

// Puts the picture, then the overlay, then the lines into scratch_, whose top-left pixel stands
// for area's top-left. scratch_ only grows: after areas of 100 x 200 and 300 x 50 it is 300 x 200.
void PictureBox::paintThroughScratch(QPainter &painter, const QRect &area)
{
    if (area.isEmpty())
        return;
    // Only the area asked for is drawn: at 8x a large map's view is far larger than its holder.
    if (scratch_.width() < area.width() || scratch_.height() < area.height())
        scratch_ = QImage(area.size().expandedTo(scratch_.size()), QImage::Format_RGB32);
    DrawZoomed(scratch_, area, image_, QPoint(0, 0), zoom_);
    if (!overlay_.isNull())
        DrawZoomed(scratch_, area, overlay_, overlayAt_, zoom_);
    for (const GridLines &lines : std::as_const(gridLines_))
        BlendZoomedGrid(scratch_, area, zoom_, lines.spacing, lines.colour, lines.lineAtZero);
    // Just area's size is copied, as the rest of scratch_ may hold pixels of earlier paints.
    painter.drawImage(area.topLeft(), scratch_, QRect(QPoint(0, 0), area.size()));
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
    resize(width * zoom_, height * zoom_);
    // In a visible view the resize event has already fitted the picture and this does nothing; in
    // a hidden one the event is still held back and the fitting happens here.
    fitImageToSize();
}

void PictureBox::setPictureSizeForRedraw(int width, int height)
{
    if (!hasImage_ || image_.size() == QSize(width, height))
        return setPictureSize(width, height);
    memory_.reshape(image_, width, height);
    // The picture has the new size already: the resize event finds nothing to fit.
    resize(width * zoom_, height * zoom_);
    // Raised by hand, since fitImageToSize() signals only when it replaces the picture.
    emit resized();
}

void PictureBox::fitImageToSize()
{
    const QSize pictureSize(width() / zoom_, height() / zoom_);
    if (!hasImage_ || image_.size() == pictureSize)
        return;
    // What was drawn stays at the top left; new area shows the background colour.
    QImage resized = AllocatePicture(pictureSize.width(), pictureSize.height());
    // New memory may hold anything, so it is filled before the old picture is copied over it.
    resized.fill(backColor_);
    if (!image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    // The new picture is in place before the signal, so listeners see its new size. The signal
    // needs this-> because the local image has the same name.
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

QPoint PictureBox::picturePixel(const QMouseEvent *event) const
{
    // At zoom 4 a mouse at x 13.7 is on screen pixel 13 and so on picture pixel 3.
    const QPoint screen = wholePixel(event);
    return QPoint(ScreenToPicture(screen.x(), zoom_), ScreenToPicture(screen.y(), zoom_));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = picturePixel(event);
    emit mouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = picturePixel(event);
    emit mouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = picturePixel(event);
    emit mouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), p.x(), p.y());
    // Compared in screen pixels, as rect() is. A drag released outside raises mouseUp but no
    // click.
    if (rect().contains(wholePixel(event)))
        emit clicked();
}

void PictureBox::wheelEvent(QWheelEvent *event)
{
    // An ignored event goes on to the parent widget, so a view nobody listens to does not swallow
    // the wheel.
    if (!isSignalConnected(QMetaMethod::fromSignal(&PictureBox::wheelTurned))) {
        event->ignore();
        return;
    }
    const QPoint at(int(std::floor(event->position().x())), int(std::floor(event->position().y())));
    emit wheelTurned(event->angleDelta(), ShiftCode(event->modifiers()), at);
    event->accept();
}
