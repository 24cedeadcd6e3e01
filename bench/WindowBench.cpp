// The window's own drawing paths on a 64 x 64 map: a full RenderTileMap (the TileMap tab in front,
// so the palette map waits) and the middle-button fill of every cell, pressed on the tile set view
// as a person would. Compare with BM_MemcpyMapImage/64, the copy of the same map image's bytes.
// The render runs under each build of the drawing loops, with the upper register halves clean and
// dirty before each call, as well.
#include "BenchWindow.h"
#include "SimdVariants.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

using benchwindow::LoadTileSet;

constexpr int kCells = 64;

void Click(QWidget *view, QPoint at, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view->mapToGlobal(at)), button, button, {});
    QApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view->mapToGlobal(at)), button,
                        Qt::NoButton, {});
    QApplication::sendEvent(view, &release);
}

// A window with the tile set loaded and a 64 x 64 map of mixed tiles, flips and palettes.
void Prepare(frmMain &window)
{
    LoadTileSet(window);
    benchwindow::ShowMixedMap(window, kCells);
}

// The tile the fill paints everywhere.
const QPoint kFillTile(8 * 5 + 1, 8 * 3 + 1);
constexpr int kFillTileNumber = 3 * 32 + 5;

void WindowRenderTileMap(benchmark::State &state, const benchsimd::Variant &variant)
{
    benchsimd::Scope scope;
    if (!scope.enter(state, variant))
        return;
    frmMain window;
    Prepare(window);
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        scope.beforeCall();
        window.RenderTileMap(ColourMode::Bpp4);
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(picTileMap->image().sizeInBytes()));
}

void BM_WindowRenderTileMap(benchmark::State &state)
{
    WindowRenderTileMap(state, {});
}
BENCHMARK(BM_WindowRenderTileMap)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const int kWindowRenderTileMapVariants =
    benchsimd::RegisterVariants("BM_WindowRenderTileMap", WindowRenderTileMap,
                                [](auto *run) { run->Unit(benchmark::kMicrosecond); });

void BM_WindowFillWholeMap(benchmark::State &state)
{
    frmMain window;
    Prepare(window);
    PictureBox *const picTileSet = Control<PictureBox>(window, "picTileSet");
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        Click(picTileSet, kFillTile, Qt::MiddleButton);
        benchmark::DoNotOptimize(window.state.mapData.data());
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    // The press must have reached the fill: the last cell holds the pressed tile.
    const std::size_t last = window.state.mapData.size() - 2;
    if (DecodeMapEntry(window.state.mapData[last], window.state.mapData[last + 1]).tileNumber != kFillTileNumber)
        state.SkipWithError("the middle-button press did not fill the map");
    state.SetBytesProcessed(state.iterations() * qint64(picTileMap->image().sizeInBytes()));
}
BENCHMARK(BM_WindowFillWholeMap)->Unit(benchmark::kMicrosecond);

} // namespace
