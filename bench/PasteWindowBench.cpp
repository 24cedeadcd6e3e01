// A paste through the window on the largest map: a 32 x 32 block from the clipboard, Edit > Paste,
// the pointer brought over the map and a left press placing the block, its step of the history
// made, and the window painted again. Compare with BM_MemcpyMapImage/511 of the same run, the copy
// of the map view's whole picture (--benchmark_filter='PasteBlock32|MemcpyMapImage/511'): a paste
// draws and repaints only the block's cells, and records only them.
#include "BenchData.h"
#include "BenchWindow.h"
#include "editing/BlockClipboard.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

constexpr int kCells = 511;
constexpr int kBlock = 32;

void SendMouse(QWidget *view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, held, {});
    QApplication::sendEvent(view, &event);
}

// A window on screen with the tile set loaded and a 511 x 511 map of mixed tiles, flips and
// palettes, and a block of tiles the set has on the clipboard. Gives the block's top-left entry.
std::uint16_t Prepare(frmMain &window)
{
    window.show();
    benchwindow::LoadTileSet(window);
    benchwindow::ShowMixedMap(window, kCells);
    MapBlock block{kBlock, kBlock, 2, ByteBuffer(std::size_t(2) * kBlock * kBlock)};
    for (int n = 0; n < kBlock * kBlock; ++n) {
        const std::uint32_t mix = benchdata::Mix(std::uint32_t(n));
        const std::uint16_t e = EncodeMapEntry(int(mix % 1024), FlipCodeFor(mix & 1024, mix & 2048), int(mix >> 12) % 16);
        block.bytes[2 * std::size_t(n)] = std::uint8_t(e & 0xFF);
        block.bytes[2 * std::size_t(n) + 1] = std::uint8_t(e >> 8);
    }
    auto *data = new QMimeData;
    data->setData(QLatin1String(kMapBlockMimeType), WriteBlockBinary(block));
    QGuiApplication::clipboard()->setMimeData(data);
    QApplication::processEvents();
    return ReadEntry(block.bytes, 0, ColourMode::Bpp4);
}

// Edit > Paste once, then each iteration a paste one cell beside the last, so that every press
// changes the block's cells: the pointer moved there (the preview follows), the press and release,
// and the paint of what they changed.
void BM_WindowPasteBlock32Into511(benchmark::State &state)
{
    frmMain window;
    const std::uint16_t first = Prepare(window);
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    QUndoStack *const history = Control<QUndoStack>(window, "mapHistory");
    Control<QAction>(window, "mnuPaste")->trigger();
    int next = 0;
    for (auto _ : state) {
        const QPoint at(8 * (2 + next) + 3, 8 * (2 + next) + 3);
        next ^= 1;
        SendMouse(picTileMap, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        SendMouse(picTileMap, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        SendMouse(picTileMap, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.state.mapData.data());
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    // The last press placed the block's first entry at its cell, as the last step.
    const std::size_t last = std::size_t(2 + (next ^ 1)) * kCells + std::size_t(2 + (next ^ 1));
    if (history->undoText() != QLatin1String("Paste")
        || ReadEntry(window.state.mapData, last, ColourMode::Bpp4) != first)
        state.SkipWithError("the press placed no block");
}
BENCHMARK(BM_WindowPasteBlock32Into511)->Unit(benchmark::kMicrosecond);

} // namespace
