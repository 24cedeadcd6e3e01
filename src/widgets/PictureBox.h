#pragma once
// A picture view with a persistent image (what it shows survives repaints and resizes) that
// reports mouse presses, moves and releases in whole pixels of its picture with the editor's
// mouse codes. It may show its picture zoomed: each picture pixel a square of screen pixels, the
// view that many times the picture's size, the picture itself unchanged.
// Without an image of its own it is a plain area (a holder that clips a view).
#include "widgets/PictureMemory.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent, bool hasImage = true);

    bool hasImage() const { return hasImage_; }
    // The persistent picture; after changing its pixels call update() ("refresh").
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }
    // Replaces the picture and takes its size (times the zoom).
    void setPicture(const QImage &picture);
    // How many screen pixels each way a picture pixel takes, 1 to 8; the view's size is the
    // picture's times this. Mouse positions are reported in picture pixels, rounded down, so a
    // position left of or above the view is negative at any zoom.
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // Repaints the screen pixels that show these picture pixels.
    void updatePicturePixels(const QRect &pixels);
    // Lines over the picture, never in it: one screen pixel wide on the first pixel column and
    // row of every spacing picture pixels, the colour blended half and half with the picture's.
    struct GridLines {
        int spacing = 0;
        QRgb colour = 0;
        // Also along the picture's first column and row (where no edge between two blocks is).
        bool lineAtZero = true;
        bool operator==(const GridLines &) const = default;
    };
    // Drawn in this order, a later one over an earlier.
    void setGridLines(const QList<GridLines> &lines);
    const QList<GridLines> &gridLines() const { return gridLines_; }
    // Empties the picture: every pixel becomes the background colour.
    void clearPicture();
    // Resizes the view and its picture (width x height picture pixels) at once, also while the view is hidden (Qt would
    // otherwise hold the resize back until the view is shown). Raises resized() on a change.
    void setPictureSize(int width, int height);
    // The same for a caller that draws every pixel of the picture straight after: nothing is
    // kept or filled, and the picture stays in its memory where that holds the new size.
    void setPictureSizeForRedraw(int width, int height);
    QColor backColor() const { return backColor_; }
    // A dashed frame drawn over the picture around these picture pixels, not into it; a null
    // rectangle draws none.
    void setOutline(const QRect &pixels);
    QRect outline() const { return outline_; }
    // A picture shown over the view's own with its top-left at a picture pixel, zoomed as the
    // view's, not drawn into it; a null image shows none.
    void setOverlay(const QImage &picture, QPoint at);
    const QImage &overlay() const { return overlay_; }
    QPoint overlayPosition() const { return overlayAt_; }

signals:
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int buttons, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void clicked();
    void resized();
    // A turn of the wheel (its angle as Qt gives it) at pos, in the view's own screen pixels.
    // Only a view something listens to takes the turn; others leave it to their parent.
    void wheelTurned(QPoint angle, int shift, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The picture pixel under a mouse event's position.
    QPoint picturePixel(const QMouseEvent *event) const;
    // Draws the area of the view zoomed or with lines over it, through the scratch image.
    void paintThroughScratch(QPainter &painter, const QRect &area);
    // Brings the picture to the view's size, keeping what was drawn at the top left.
    void fitImageToSize();

    bool hasImage_;
    QColor backColor_;
    QImage image_;
    PictureStore memory_;
    QRect outline_;
    QImage overlay_;
    QPoint overlayAt_;
    int zoom_ = 1;
    QList<GridLines> gridLines_;
    // The screen pixels of the area being painted, kept for the next paint.
    QImage scratch_;
};
