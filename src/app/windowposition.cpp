// Where the window was: kept when the editor ends, taken again at the next start. Its size is
// fixed by the layout, so only the position is kept.
#include "app/frmMain.h"

#include <QGuiApplication>
#include <QScreen>

void frmMain::rememberWindowPosition()
{
    settings_.setWindowPosition(pos());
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
