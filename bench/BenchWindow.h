#pragma once
// A main window ready for the window benchmarks: a tile set of 1024 varied tiles opened through
// the File menu. A message box or a failed write ends the run, since the set-up went wrong.
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "support/window/Controls.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace benchwindow {

// 32 x 32 tiles of varied pixels: 1024 tiles.
inline QImage Sheet()
{
    QImage sheet(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            sheet.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) & 0xFF));
    return sheet;
}

inline MsgAnswer NoBoxExpected(const MsgRequest &request)
{
    std::fprintf(stderr, "unexpected message box: %s\n", qPrintable(request.text));
    std::exit(1);
}

inline void LoadTileSet(frmMain &window)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiles.bmp"));
    if (!Sheet().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{path, 1}; });
    ScopedMsgResponder boxes(NoBoxExpected);
    testsupport::Control<QAction>(window, "mnuOpenTileSet")->trigger();
}

} // namespace benchwindow
