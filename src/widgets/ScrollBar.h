#pragma once
// A scroll bar whose value runs from 0 at its left or top end down to a negative maximum, one
// step right or down being -1. Setting a new maximum that leaves the value outside the range
// brings the value to the nearest end and raises valueChanged, as the view scrolling expects.
// The arrows, the track, the keys and the wheel move it as any scroll bar moves: towards the
// right or bottom end, here the negative one.
#include "widgets/PaintCache.h"

#include <QScrollBar>

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    ScrollBar(Qt::Orientation orientation, QWidget *parent);

    // The far end: 0 or negative.
    int farEnd() const { return minimum(); }
    void setFarEnd(int maximum);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Drawn once for each range, position and state and copied until they change; under the
    // pointer or while a button is held, where the style shows hover and press, drawn as usual.
    void paintEvent(QPaintEvent *event) override;

private:
    PaintCache cache_;

    // Turns a step the toolkit takes towards the highest value into one towards the far end.
    void stepTowardsFarEnd(int action);
};
