// Repaints of the window grown to fill a 1920 x 1080 screen, the map views at 1x over a 511 x 511
// map: only what is visible is drawn, so the work follows the screen, not the map. Compare with
// BM_MemcpyScreen1920x1080, a copy of the screen's bytes. The same window at its least size, and
// the grown map view alone, show where the time of the whole repaint goes.
#include "BenchWindow.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

constexpr int kCells = 511;
const QSize kScreen(1920, 1080);

// A shown window with the tile set and a 511 x 511 map of mixed tiles, flips and palettes, drawn
// once; grown to the whole screen, or at its least size.
bool Prepare(benchmark::State &state, frmMain &window, bool grown)
{
    benchwindow::LoadTileSet(window);
    window.ResizeTileMap(kCells, kCells, ColourMode::Bpp4, false);
    ByteBuffer &entries = window.state.mapData;
    for (int n = 0; n < kCells * kCells; ++n) {
        const std::uint16_t e = benchwindow::MixedEntry(n);
        entries[std::size_t(2 * n)] = std::uint8_t(e & 0xFF);
        entries[std::size_t(2 * n + 1)] = std::uint8_t(e >> 8);
    }
    window.RenderTileMap(ColourMode::Bpp4);
    // The View menu's marks as at a first start, whatever an earlier run of the benchmarks kept.
    for (const char *name : {"mnuTileGrid", "mnuScreenblockLines"})
        if (Control<QAction>(window, name)->isChecked())
            Control<QAction>(window, name)->trigger();
    if (!Control<QAction>(window, "mnuScreenOutline")->isChecked())
        Control<QAction>(window, "mnuScreenOutline")->trigger();
    window.show();
    window.move(0, 0);
    window.resize(grown ? kScreen : window.minimumSize());
    QApplication::processEvents();
    if (QApplication::primaryScreen()->size() != kScreen || (grown && window.size() != kScreen)) {
        state.SkipWithError("the window did not grow to a 1920 x 1080 screen");
        return false;
    }
    return true;
}

// The whole window: menu bar, panels, controls and as much of the map as its holder shows.
void BM_WindowRepaint(benchmark::State &state)
{
    frmMain window;
    if (!Prepare(state, window, state.range(0) != 0))
        return;
    PictureBox *const map = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        window.repaint();
        benchmark::DoNotOptimize(map->image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreen.width() * kScreen.height() * 4);
}
BENCHMARK(BM_WindowRepaint)->ArgName("grown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The grown map view alone: what its holder shows of the 4088 x 4088 picture.
void BM_WindowRepaintGrownMapView(benchmark::State &state)
{
    frmMain window;
    if (!Prepare(state, window, true))
        return;
    PictureBox *const map = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        map->repaint();
        benchmark::DoNotOptimize(map->image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreen.width() * kScreen.height() * 4);
}
BENCHMARK(BM_WindowRepaintGrownMapView)->Unit(benchmark::kMicrosecond);

} // namespace
