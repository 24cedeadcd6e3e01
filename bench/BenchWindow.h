#pragma once
// A main window ready for the window benchmarks: a tile set of 1024 varied tiles opened through
// the File menu. A message box or a failed write ends the run, since the set-up went wrong.
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "mapdata/MapEntry.h"
#include "widgets/PictureBox.h"
#include "support/window/Controls.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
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

// The entry of cell n in the benchmarks' mixed maps: every tile of the sheet, every flip and
// every palette in turn.
inline std::uint16_t MixedEntry(int n)
{
    return EncodeMapEntry((n * 37) % 1024, FlipCodeFor(n & 1, n & 2), n % 16);
}

// The window's map made cells x cells of mixed 4BPP entries, the record and the view's picture
// alike, and drawn whole.
inline void ShowMixedMap(frmMain &window, int cells)
{
    window.state.mapSize = {cells, cells};
    testsupport::Control<PictureBox>(window, "picTileMap")->setPictureSize(8 * cells, 8 * cells);
    window.state.mapData.resize(std::size_t(2) * std::size_t(cells) * std::size_t(cells));
    for (int n = 0; n < cells * cells; ++n) {
        const std::uint16_t e = MixedEntry(n);
        window.state.mapData[2 * std::size_t(n)] = std::uint8_t(e & 0xFF);
        window.state.mapData[2 * std::size_t(n) + 1] = std::uint8_t(e >> 8);
    }
    window.RenderTileMap(ColourMode::Bpp4);
}

} // namespace benchwindow
