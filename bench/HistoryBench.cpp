// Undo and redo of a middle-button fill on a 511 x 511 map, beside the fill itself, all through
// the window: the fill pressed on the tile set view, undo and redo from the Edit menu. Compare
// with BM_MemcpyMapImage/511 of the same run, the copy of the same map image's bytes
// (--benchmark_filter='Fill511|MemcpyMapImage/511').
#include "BenchWindow.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

constexpr int kCells = 511;

void Press(QWidget *view, QPoint at, Qt::MouseButton button)
{
    const QPointF global(view->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, {});
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, button, Qt::NoButton, {});
    QApplication::sendEvent(view, &release);
}

// A window with the tile set loaded and a 511 x 511 map of mixed tiles, flips and palettes, the
// size of the largest Sphere layer. The history starts empty at the tile set load.
void Prepare(frmMain &window)
{
    benchwindow::LoadTileSet(window);
    benchwindow::ShowMixedMap(window, kCells);
}

// Two tiles of the set, so that every fill changes every entry.
const QPoint kFillTiles[] = {{8 * 5 + 1, 8 * 3 + 1}, {8 * 9 + 1, 8 * 2 + 1}};

// A fill with the middle button on one of them in the tile set view, looked up once by the caller
// so that no lookup is timed with the fill.
void Fill(QWidget *tileSet, int n)
{
    Press(tileSet, kFillTiles[n % 2], Qt::MiddleButton);
}

void Report(benchmark::State &state, frmMain &window)
{
    benchmark::DoNotOptimize(window.state.mapData.data());
    const QImage &map = Control<PictureBox>(window, "picTileMap")->image();
    benchmark::DoNotOptimize(map.constBits());
    benchmark::ClobberMemory();
    state.SetBytesProcessed(state.iterations() * qint64(map.sizeInBytes()));
}

// The fill as the user makes it now: the map before it is kept as the step.
void BM_WindowFill511(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    int n = 0;
    PictureBox *const picTileSet = Control<PictureBox>(window, "picTileSet");
    for (auto _ : state)
        Fill(picTileSet, n++);
    if (Control<QUndoStack>(window, "mapHistory")->count() == 0)
        state.SkipWithError("the fill made no step");
    Report(state, window);
}
BENCHMARK(BM_WindowFill511)->Unit(benchmark::kMillisecond);

// Undo of that fill: the old map swapped back and drawn whole.
void BM_WindowUndoFill511(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    Fill(Control<PictureBox>(window, "picTileSet"), 0);
    QAction *const mnuUndo = Control<QAction>(window, "mnuUndo");
    QAction *const mnuRedo = Control<QAction>(window, "mnuRedo");
    for (auto _ : state) {
        mnuUndo->trigger();
        state.PauseTiming();
        mnuRedo->trigger();
        state.ResumeTiming();
    }
    if (!Control<QUndoStack>(window, "mapHistory")->canUndo())
        state.SkipWithError("undo did not reach the fill");
    Report(state, window);
}
BENCHMARK(BM_WindowUndoFill511)->Unit(benchmark::kMillisecond);

// Redo of it: the filled map swapped in again and drawn whole.
void BM_WindowRedoFill511(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    Fill(Control<PictureBox>(window, "picTileSet"), 0);
    QAction *const mnuUndo = Control<QAction>(window, "mnuUndo");
    QAction *const mnuRedo = Control<QAction>(window, "mnuRedo");
    for (auto _ : state) {
        state.PauseTiming();
        mnuUndo->trigger();
        state.ResumeTiming();
        mnuRedo->trigger();
    }
    if (!Control<QUndoStack>(window, "mapHistory")->canUndo())
        state.SkipWithError("redo did not reach the fill");
    Report(state, window);
}
BENCHMARK(BM_WindowRedoFill511)->Unit(benchmark::kMillisecond);

// Undo of the fill with the palette map on screen, which is then drawn too.
void BM_WindowUndoFill511PaletteMapShown(benchmark::State &state)
{
    frmMain window;
    window.show(); // the palette map is drawn only where it can be seen
    Prepare(window);
    Fill(Control<PictureBox>(window, "picTileSet"), 0);
    Control<TabStrip>(window, "tabsMaps")->setSelectedTab(2);
    QAction *const mnuUndo = Control<QAction>(window, "mnuUndo");
    QAction *const mnuRedo = Control<QAction>(window, "mnuRedo");
    for (auto _ : state) {
        mnuUndo->trigger();
        state.PauseTiming();
        mnuRedo->trigger();
        state.ResumeTiming();
    }
    Report(state, window);
}
BENCHMARK(BM_WindowUndoFill511PaletteMapShown)->Unit(benchmark::kMillisecond);

} // namespace
