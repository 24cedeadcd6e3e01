// The palette map as the window draws it, its tab in front: a full redraw run by a step of the
// opacity bar, on 64 x 64 and 511 x 511 maps, and one palette painted into one cell with a left
// click on the palette map. Compare with
// BM_PaletteMapMemcpy/64 and /511 (a memcpy of the map image's bytes) and BM_PaletteCellMemcpy
// (a memcpy of one cell's rows), measured in the same run. The redraw runs under each build of the
// blend loop, with the upper register halves clean and dirty before each step, as well.
#include "BenchWindow.h"
#include "SimdVariants.h"
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "mapdata/MapEntry.h"
#include "mapdata/YetAnotherModule.h"
#include "palette/PaletteMapRenderer.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

using testsupport::Control;

namespace {

void SendMouse(QWidget *view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), Qt::LeftButton, held, {});
    QApplication::sendEvent(view, &event);
}

// A shown window with a cells x cells map of mixed tiles, mirrors and palettes, drawn by the
// window's own map render, and the palette map tab in front. The map size is set on the record, the
// views and the buffer directly: no size control reaches 511 x 511.
std::unique_ptr<frmMain> PreparedWindow(int cells)
{
    auto window = std::make_unique<frmMain>();
    window->show();
    benchwindow::LoadTileSet(*window);
    benchwindow::ShowMixedMap(*window, cells);
    Control<TabStrip>(*window, "tabsMaps")->setSelectedTab(2);
    return window;
}

void WindowRenderPaletteMap(benchmark::State &state, const benchsimd::Variant &variant)
{
    benchsimd::Scope scope;
    if (!scope.enter(state, variant))
        return;
    const auto window = PreparedWindow(int(state.range(0)));
    QScrollBar *opacity = Control<QScrollBar>(*window, "HScrollOpacity");
    bool up = false;
    PictureBox *const picPalMap = Control<PictureBox>(*window, "picPalMap");
    for (auto _ : state) {
        up = !up;
        scope.beforeCall();
        opacity->setValue(up ? kOpacityStart + kOpacityStep : kOpacityStart);
        benchmark::DoNotOptimize(picPalMap->image().constBits());
        benchmark::ClobberMemory();
    }
    // The step must have reached the render: the palette map has the map's size and blends the
    // last weight set.
    const QImage &tileMap = Control<PictureBox>(*window, "picTileMap")->image();
    const QImage strip = Control<PictureBox>(*window, "picPalette")->image();
    const int weight = opacity->value();
    const int palette = window->state.mapData[1] >> 4;
    if (picPalMap->image().size() != tileMap.size()
        || picPalMap->image().pixel(0, 0)
               != YetAnotherModule::BlendColour(strip.pixel(8 * palette, 0), tileMap.pixel(0, 0), weight))
        state.SkipWithError("the opacity bar did not redraw the palette map");
    state.SetBytesProcessed(state.iterations() * qint64(picPalMap->image().sizeInBytes()));
}

void BM_WindowRenderPaletteMap(benchmark::State &state)
{
    WindowRenderPaletteMap(state, {});
}
BENCHMARK(BM_WindowRenderPaletteMap)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
[[maybe_unused]] const int kWindowRenderPaletteMapVariants =
    benchsimd::RegisterVariants("BM_WindowRenderPaletteMap", WindowRenderPaletteMap, [](auto *run) {
        run->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond);
    });

// A left click on one cell of a 64 x 64 palette map, a different cell and palette each time.
void BM_WindowPaintPaletteCell(benchmark::State &state)
{
    constexpr int cells = 64;
    const auto window = PreparedWindow(cells);
    const auto cellsInCurrentPalette = [&] {
        int count = 0;
        QComboBox *const cmbPal = Control<QComboBox>(*window, "cmbPal");
        for (std::size_t high = 1; high < window->state.mapData.size(); high += 2)
            count += window->state.mapData[high] >> 4 == cmbPal->currentIndex();
        return count;
    };
    const int before = cellsInCurrentPalette();
    int step = 0;
    PictureBox *const picPalMap = Control<PictureBox>(*window, "picPalMap");
    for (auto _ : state) {
        const QPoint at(8 * ((step * 7) % cells) + 3, 8 * ((step * 13) % cells) + 3);
        ++step;
        SendMouse(picPalMap, QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(picPalMap, QEvent::MouseButtonRelease, at, Qt::NoButton);
        benchmark::DoNotOptimize(window->state.mapData.data());
        benchmark::ClobberMemory();
    }
    // The clicks must have painted: more cells hold the current palette than before.
    if (cellsInCurrentPalette() <= before)
        state.SkipWithError("the clicks did not paint the palette");
    state.SetBytesProcessed(state.iterations() * 8 * 8 * 4);
}
BENCHMARK(BM_WindowPaintPaletteCell)->Unit(benchmark::kNanosecond);

} // namespace
