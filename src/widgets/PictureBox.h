#pragma once
// A picture view with a persistent image (what it shows survives repaints and resizes) that
// reports mouse presses, moves and releases in whole pixels with the editor's mouse codes.
// Without an image of its own it is a plain area (a holder that clips a view).
#include "widgets/PictureMemory.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent, bool hasImage = true);

    bool hasImage() const { return hasImage_; }
    // The persistent picture; after changing its pixels call update() ("refresh").
    QImage &image() { return image_; }
    const QImage &image() const { return image_; }
    // Replaces the picture and takes its size.
    void setPicture(const QImage &picture);
    // Empties the picture: every pixel becomes the background colour.
    void clearPicture();
    // Resizes the view and its picture at once, also while the view is hidden (Qt would
    // otherwise hold the resize back until the view is shown). Raises resized() on a change.
    void setPictureSize(int width, int height);
    // The same for a caller that draws every pixel of the picture straight after: nothing is
    // kept or filled, and the picture stays in its memory where that holds the new size.
    void setPictureSizeForRedraw(int width, int height);
    QColor backColor() const { return backColor_; }
    // A dashed frame drawn over the picture around these pixels, not into it; a null rectangle
    // draws none.
    void setOutline(const QRect &pixels);
    QRect outline() const { return outline_; }
    // A picture shown over the view's own with its top-left at a pixel, not drawn into it; a null
    // image shows none.
    void setOverlay(const QImage &picture, QPoint at);
    const QImage &overlay() const { return overlay_; }
    QPoint overlayPosition() const { return overlayAt_; }

signals:
    void mouseDown(int button, int shift, int x, int y);
    void mouseMove(int buttons, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void clicked();
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Brings the picture to the view's size, keeping what was drawn at the top left.
    void fitImageToSize();

    bool hasImage_;
    QColor backColor_;
    QImage image_;
    PictureStore memory_;
    QRect outline_;
    QImage overlay_;
    QPoint overlayAt_;
};
