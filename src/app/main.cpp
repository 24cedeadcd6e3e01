// Start-up: register the common controls on Windows, create the main window, show it centred.
#include "app/frmMain.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#include <commctrl.h>
#endif

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    // Lets the native parts draw with the system's visual styles; a failure changes nothing.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVEL"));
    frmMain window;
    window.showCentred();
    return app.exec();
}
