// The window grows from its least size: the map views and their holders take the extra room, the
// panels on the right follow the right edge and the strip below the map follows the bottom edge;
// the other panels stay where they are.
#include "app/frmMain.h"
#include "mapview/TileDrawing.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <array>
#include <functional>

namespace {
// Tells the window each time the client area has a new size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject *parent, std::function<void()> resized)
        : QObject(parent), resized_(std::move(resized))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            resized_();
        return false;
    }

private:
    std::function<void()> resized_;
};

} // namespace

QSize frmMain::leastClientSize(ColourMode mode)
{
    return {kClientWidth, HasPalettes(mode) ? kClientHeight4bpp : kClientHeight8bpp};
}

void frmMain::connectWorkspace()
{
    growingControls_ = {
        {frmInfo, {}, Growth::MovesRight},
        {frmTileSelection, {}, Growth::MovesRight},
        {frmSize, {}, Growth::MovesRight},
        // Never seen: it stays out of the client area however wide that grows.
        {picSelected, {}, Growth::MovesRight},
    };
    const std::array<Panel *, 2> frames{frmTileMap, frmPalMap};
    for (std::size_t i = 0; i < 2; ++i) {
        growingControls_.push_back({frames[i], {}, Growth::Widens});
        growingControls_.push_back({picMapHold[i], {}, Growth::Widens});
        growingControls_.push_back({VMapScroll[i], {}, Growth::TallerAtRight});
        growingControls_.push_back({HMapScroll[i], {}, Growth::WiderAtBottom});
    }
    growingControls_.push_back({tabsMaps, {}, Growth::MovesDown});
    growingControls_.push_back({picPalHold, {}, Growth::MovesDown});
    // The opacity sits under the size panel and stays under it.
    growingControls_.push_back({HScrollOpacity, {}, Growth::MovesDownRight});
    for (GrowingControl &c : growingControls_)
        c.least = c.control->geometry();

    client->installEventFilter(new ResizeWatch(this, [this] { followClientSize(); }));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void frmMain::followClientSize()
{
    const QSize least = leastClientSize(layoutMode_);
    const int dw = std::max(0, client->width() - least.width());
    const int dh = std::max(0, client->height() - least.height());
    for (const GrowingControl &c : growingControls_) {
        // Those that only move keep the size they have: the selection buffer's follows the
        // selection.
        QRect place(c.least.topLeft(), c.control->size());
        switch (c.growth) {
        case Growth::MovesRight: place.translate(dw, 0); break;
        case Growth::MovesDown: place.translate(0, dh); break;
        case Growth::MovesDownRight: place.translate(dw, dh); break;
        case Growth::Widens: place = c.least.adjusted(0, 0, dw, dh); break;
        case Growth::TallerAtRight: place = c.least.adjusted(dw, 0, dw, dh); break;
        case Growth::WiderAtBottom: place = c.least.adjusted(0, dh, dw, dh); break;
        }
        if (c.control->geometry() != place)
            c.control->setGeometry(place);
    }
    // The tile set's holder keeps its size; only the map views' ranges follow.
    fitMapScrollBars();
}

bool frmMain::hasLeastSize() const
{
    return client->size() == leastClientSize(layoutMode_);
}

int frmMain::statusBarHeight() const
{
    return staStatusBar && !staStatusBar->isHidden() ? staStatusBar->sizeHint().height() : 0;
}

void frmMain::resizeForClient(QSize clientSize)
{
    resize(clientSize.width(), menuBarHeight_ + clientSize.height() + statusBarHeight());
    // A hidden window learns its new size only when shown: the client area takes it now.
    client->resize(clientSize);
}

void frmMain::applyLeastWindowSize()
{
    const QSize least = leastClientSize(layoutMode_);
    client->setMinimumSize(least);
    setMinimumSize(least.width(), menuBarHeight_ + least.height() + statusBarHeight());
}

void frmMain::setClientHeight(ColourMode mode)
{
    const bool least = hasLeastSize();
    const int grownHeight = client->height();
    layoutMode_ = mode;
    const int height = least ? leastClientSize(mode).height()
                             : std::max(grownHeight, leastClientSize(mode).height());
    applyLeastWindowSize();
    resizeForClient({client->width(), height});
    // The controls follow now, also while the window is hidden.
    followClientSize();
}
