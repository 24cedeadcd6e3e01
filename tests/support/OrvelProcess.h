#pragma once
// The built program run as a process for the command line tests, with no display to reach.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProcessRun {
    bool exited = false; // ended by itself, neither crashed nor killed
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with every way to reach a display taken out of its environment, so a command
// that tried to open a window would fail here. extra adds variables for the editor's start-up.
inline ProcessRun RunOrvel(const QStringList &arguments, const QProcessEnvironment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVEL_BINARY), arguments);
    ProcessRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exited = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace testsupport
