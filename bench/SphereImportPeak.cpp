// One Sphere import in a process of its own, for its peak memory: the window with a tile set
// loaded, then the import of the map given, through the menu. Prints the peak resident size in
// kilobytes before the import and after it. Usage: orvel_sphere_peak TILESET MAP
//
// Linux carries a process's peak resident size over into the programs it starts: a process
// started by a large one (the benchmark, after its window benchmarks) reports at least the
// starter's size. So this program first starts itself again from its own small process, and
// that second start makes the measurement.
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "support/window/Controls.h"

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

using testsupport::Control;

extern char **environ;

namespace {
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

constexpr const char *kFreshFlag = "--fresh";

// Runs this program again with the flag in front of the arguments; returns its exit status.
int RunFresh(char **argv)
{
    char *arguments[] = {argv[0], const_cast<char *>(kFreshFlag), argv[1], argv[2], nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) != 0) {
        std::perror("posix_spawn");
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}
} // namespace

int main(int argc, char **argv)
{
    const bool fresh = argc == 4 && std::strcmp(argv[1], kFreshFlag) == 0;
    if (!fresh && argc != 3) {
        std::fprintf(stderr, "usage: orvel_sphere_peak TILESET MAP\n");
        return 2;
    }
    if (!fresh)
        return RunFresh(argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QString chosen = QString::fromLocal8Bit(argv[2]);
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{chosen, 1}; });
    ScopedMsgResponder boxes([](const MsgRequest &request) -> MsgAnswer {
        std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(request.text));
        std::exit(1);
    });

    frmMain window;
    window.show();
    Control<QAction>(window, "mnuOpenTileSet")->trigger();
    const long before = PeakKilobytes();

    chosen = QString::fromLocal8Bit(argv[3]);
    Control<QAction>(window, "mnuOpenTMRMP")->trigger();
    if (window.mapWidth() != 511 || window.mapHeight() != 511) {
        std::fprintf(stderr, "the map was not imported\n");
        return 1;
    }
    std::printf("%ld %ld\n", before, PeakKilobytes());
    return 0;
}
