// Scroll bar adapter with the editor's 0-to-negative value range.
#include "widgets/ScrollBar.h"

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    setInvertedAppearance(true);
    setInvertedControls(true);
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(8);
}

void ScrollBar::setFarEnd(int maximum)
{
    setRange(std::min(maximum, 0), 0);
}
