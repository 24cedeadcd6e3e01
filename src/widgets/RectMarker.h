#pragma once
// A rectangle outline over a picture view: colour, border width, solid or dotted. Its geometry is
// the marker's Left, Top, Width and Height; it never takes the mouse.
#include <QColor>
#include <QWidget>

class RectMarker : public QWidget {
    Q_OBJECT
public:
    RectMarker(QWidget *parent, QColor colour, int borderWidth = 1, bool dotted = false);

    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);
    QColor colour() const { return colour_; }
    bool dotted() const { return dotted_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor colour_;
    int borderWidth_;
    bool dotted_;
};
