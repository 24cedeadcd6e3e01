// A repaint of the map view at 8x with the tile grid on, on a 511 x 511 map and on a 64 x 64 one,
// in a shown window: only the holder's part of the view is drawn, so the two take about as long.
// Compare with BM_MemcpyMapImage/511, the copy of the 511 x 511 map image's bytes.
#include "BenchWindow.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

// A shown window with the tile set loaded and a map of cells x cells mixed entries, drawn, at 8x
// with the grid on, scrolled to the map's middle.
void Prepare(frmMain &window, int cells)
{
    benchwindow::LoadTileSet(window);
    benchwindow::ShowMixedMap(window, cells);
    window.show();
    // Painted only once the screen has taken the window in.
    for (int i = 0; i < 10 && !window.windowHandle()->isExposed(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window.setMapZoom(8);
    // The mark is kept across the runs of this program: ticked only where it is not yet.
    QAction *grid = Control<QAction>(window, "mnuTileGrid");
    if (!grid->isChecked())
        grid->trigger();
    Control<ScrollBar>(window, "HMapScroll0")->setValue(-cells / 2);
    Control<ScrollBar>(window, "VMapScroll0")->setValue(-cells / 2);
}

void BM_WindowRepaintZoomedMapWithGrid(benchmark::State &state)
{
    const int cells = int(state.range(0));
    frmMain window;
    Prepare(window, cells);
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    if (window.mapZoom() != 8 || picTileMap->gridLines().isEmpty()) {
        state.SkipWithError("the map view is not at 8x with the grid");
        return;
    }
    if (!picTileMap->isVisible() || !window.windowHandle()->isExposed()) {
        state.SkipWithError("the map view is not shown");
        return;
    }
    for (auto _ : state) {
        picTileMap->repaint();
        benchmark::ClobberMemory();
    }
    // What the holder shows of the view, at 4 bytes a screen pixel.
    state.SetBytesProcessed(state.iterations() * qint64(240) * 160 * 4);
}
BENCHMARK(BM_WindowRepaintZoomedMapWithGrid)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);

} // namespace
