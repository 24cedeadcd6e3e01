// The wheel over the map views and the tile set view: a tile a notch up or down, sideways with
// Shift (or a sideways wheel); with Ctrl the view zooms about the pointed cell. Ctrl over the map
// view itself also turns the brush into one tile, as Ctrl held over it always does.
#include "app/frmMain.h"
#include "widgets/MouseCodes.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"

namespace {
// One notch of an ordinary wheel, in Qt's eighths of a degree.
constexpr int kNotch = 120;

// The notches up or away from the user (positive) towards the view's top or left end (towards
// 0 on the editor's bars) along each direction: Shift turns the wheel's up and down sideways.
QPoint scrollSteps(QPoint notches, int shift)
{
    if (shift & kShiftKey)
        return QPoint(notches.y() != 0 ? notches.y() : notches.x(), 0);
    return notches;
}

// With Ctrl, the notches as zoom steps: up or away from the user zooms in, a sideways wheel too.
int zoomSteps(QPoint notches)
{
    return notches.y() != 0 ? notches.y() : notches.x();
}

void stepBar(ScrollBar *bar, int steps)
{
    if (steps != 0)
        bar->setValue(bar->value() + steps);
}
} // namespace

void frmMain::connectViewWheel()
{
    for (std::size_t k = 0; k < 2; ++k) {
        PictureBox *view = k == 0 ? picTileMap : picPalMap;
        for (PictureBox *target : {picMapHold[k], view})
            connect(target, &PictureBox::wheelTurned, this,
                    [this, target](QPoint angle, int shift, QPoint pos) { mapViewWheel(target, angle, shift, pos); });
    }
    for (PictureBox *target : {picTSHold, picTileSet})
        connect(target, &PictureBox::wheelTurned, this,
                [this, target](QPoint angle, int shift, QPoint pos) { tileSetViewWheel(target, angle, shift, pos); });
}

QPoint frmMain::wheelNotches(QPoint angle)
{
    wheelRest_ += angle;
    const QPoint notches(wheelRest_.x() / kNotch, wheelRest_.y() / kNotch);
    wheelRest_ -= notches * kNotch;
    return notches;
}

void frmMain::mapViewWheel(QWidget *view, QPoint angle, int shift, QPoint pos)
{
    if (view == picTileMap && shift == kCtrlKey)
        resetSelectionSize();
    const QPoint notches = wheelNotches(angle);
    if (shift & kCtrlKey) {
        const int turns = zoomSteps(notches);
        if (turns != 0) {
            QWidget *holder = view == picPalMap || view == picMapHold[1] ? picMapHold[1] : picMapHold[0];
            zoomMapAbout(mapZoom_ + turns, view->mapTo(holder, pos));
        }
        return;
    }
    // Bar 0 hands its value to bar 1, which moves both views.
    const QPoint steps = scrollSteps(notches, shift);
    stepBar(HMapScroll[0], steps.x());
    stepBar(VMapScroll[0], steps.y());
}

void frmMain::tileSetViewWheel(QWidget *view, QPoint angle, int shift, QPoint pos)
{
    const QPoint notches = wheelNotches(angle);
    if (shift & kCtrlKey) {
        const int turns = zoomSteps(notches);
        if (turns != 0)
            zoomTileSetAbout(tileSetZoom_ + turns, view->mapTo(picTSHold, pos));
        return;
    }
    const QPoint steps = scrollSteps(notches, shift);
    stepBar(HTSScroll, steps.x());
    stepBar(VTSScroll, steps.y());
}
