// Where the window was and how large its client area had grown: kept when the editor ends, taken
// again at the next start.
#include "app/frmMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>

void frmMain::rememberWindowPosition()
{
    settings_.setWindowPosition(pos());
    settings_.setWindowSize(client->size());
}

void frmMain::restoreWindowSize()
{
    const std::optional<QSize> kept = settings_.windowSize();
    if (!kept)
        return;
    // Never smaller than the layout needs, whatever the file says.
    const QSize size = kept->expandedTo(leastClientSize(layoutMode_));
    resizeForClient(size);
    followClientSize();
}

bool frmMain::restoreWindowPosition()
{
    const std::optional<QPoint> position = settings_.windowPosition();
    if (!position)
        return false;
    // The screen it was on may be gone: the title bar must be within reach on one still there.
    const QRect titleBar(*position, QSize(frameGeometry().width(), 24));
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersected(titleBar).width() >= 48) {
            move(*position);
            return true;
        }
    return false;
}
