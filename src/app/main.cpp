// Start-up: the windowless commands and the wrong uses under a QCoreApplication, or else the
// editor: register the common controls on Windows, create the main window and start it with the
// mode, files and size it was given.
#include "Version.h"
#include "app/frmMain.h"
#include "cli/CommandLine.h"
#include "cli/ExportCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#include <commctrl.h>
#endif

namespace {

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ORVEL"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVEL_VERSION_STRING));
}

// Looked at before any application object exists; the wide command line is read again by Qt.
QStringList RawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

#ifdef Q_OS_WIN
// A windowed program gets no console of its own: print into the one it was started from, unless
// its output already goes to a file or a pipe.
void UseParentConsole()
{
    const bool outLost = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN;
    const bool errLost = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_UNKNOWN;
    if ((outLost || errLost) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        FILE *stream = nullptr;
        if (outLost)
            freopen_s(&stream, "CONOUT$", "w", stdout);
        if (errLost)
            freopen_s(&stream, "CONOUT$", "w", stderr);
    }
}
#endif

int RunCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return RunWithoutWindow(arguments, out, err);
}

} // namespace

int main(int argc, char **argv)
{
    if (RunsWithoutWindow(RawArguments(argc, argv))) {
#ifdef Q_OS_WIN
        UseParentConsole();
#endif
        // No QGuiApplication: no platform plug-in is loaded, so no display is needed.
        QCoreApplication app(argc, argv);
        NameApplication();
        return RunCommand(QCoreApplication::arguments());
    }

#ifdef Q_OS_WIN
    // Lets the native parts draw with the system's visual styles; a failure changes nothing.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
#endif
    QApplication app(argc, argv);
    NameApplication();
    // QApplication has taken out its own options ("-platform", "-style"...); what is left is ours.
    const CommandLineParse parsed = ParseCommandLine(QApplication::arguments());
    if (!parsed.ok() || parsed.request.command != CommandKind::StartEditor)
        return RunCommand(QApplication::arguments());

    frmMain window;
    window.startWith(parsed.request);
    return app.exec();
}
