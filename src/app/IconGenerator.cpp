// Build tool: writes the desktop icons (hicolor NxN/apps/orvel.png) from the logo drawing.
#include "app/Logo.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Ends with 2 for a wrong argument count, 1 at the first size that fails, with the smaller icons
// left on disk, and 0 when all four are written.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvel_icongen OUTPUT_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : {16, 24, 32, 48}) {
        // The second arg fills both %2, so 16 gives OUTPUT_DIR/16x16/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) || !DrawOrvelLogo(size).save(dir + QStringLiteral("/orvel.png"))) {
            std::fprintf(stderr, "orvel_icongen: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
