// The whole Sphere import as File > Open TileMap > From Sphere RMP file makes it, on a 511 x 511
// layer: reading the file, sizing both views, drawing the map and the palette map (drawn when asked
// for, its tab being behind). Compare it
// with BM_MemcpySphereMapImage511, a memcpy of the map view's pixels in the same run. The second
// benchmark runs one import in a fresh process (orvel_sphere_peak) and reports its peak memory
// beside the pixel bytes of the two views.
#include "BenchWindow.h"
#include "SphereBenchFile.h"
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using testsupport::Control;

namespace {

using benchfiles::kSphereSide;

// Both views of a 511 x 511 map, 4 bytes a pixel.
constexpr double kViewsPixelBytes = 2.0 * (8.0 * kSphereSide) * (8.0 * kSphereSide) * 4.0;

struct Files {
    QTemporaryDir dir;
    QString map = dir.filePath(QStringLiteral("big.rmp"));
    QString tileSet = dir.filePath(QStringLiteral("tiles.bmp"));
    bool ok = benchfiles::WriteBytes(map, benchfiles::SphereFile511()) && benchwindow::Sheet().save(tileSet);
};


void BM_WindowSphereImport511(benchmark::State &state)
{
    Files files;
    if (!files.ok) {
        state.SkipWithError("cannot write the files");
        return;
    }
    frmMain window;
    QString chosen = files.tileSet;
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &) { return FileDialogAnswer{chosen, 1}; });
    bool asked = false;
    ScopedMsgResponder boxes([&](const MsgRequest &) {
        asked = true;
        return MsgAnswer::No;
    });
    Control<QAction>(window, "mnuOpenTileSet")->trigger();
    chosen = files.map;

    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    QAction *const mnuOpenTMRMP = Control<QAction>(window, "mnuOpenTMRMP");
    for (auto _ : state) {
        // Every import starts from the editor's first map, so the views grow as they do for a
        // user: the picture allocation is part of the cost.
        state.PauseTiming();
        window.state.mapSize = {30, 20};
        picTileMap->setPictureSize(240, 160);
        window.state.mapData.assign(1200, 0);
        // The recent menu's old entries go as the event loop would have let them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();

        mnuOpenTMRMP->trigger();
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::DoNotOptimize(window.paletteMapImage().constBits());
        benchmark::ClobberMemory();
    }
    if (asked || window.mapWidth() != kSphereSide || window.mapHeight() != kSphereSide
        || Control<PictureBox>(window, "picPalMap")->size() != picTileMap->size())
        state.SkipWithError("the import did not give a 511 x 511 map without questions");
    state.SetBytesProcessed(state.iterations() * qint64(picTileMap->image().sizeInBytes()));
}
BENCHMARK(BM_WindowSphereImport511)->Unit(benchmark::kMillisecond);

void BM_SphereImportPeakMemory511(benchmark::State &state)
{
    Files files;
    if (!files.ok) {
        state.SkipWithError("cannot write the files");
        return;
    }
    double baselineKb = 0, peakKb = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral(ORVEL_SPHERE_PEAK_EXE), {files.tileSet, files.map});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("the import process failed: %1")
                                               .arg(QString::fromLocal8Bit(child.readAllStandardError()))));
            return;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
        if (figures.size() != 2) {
            state.SkipWithError("the import process printed no figures");
            return;
        }
        baselineKb = figures[0].toDouble();
        peakKb = figures[1].toDouble();
    }
    state.counters["views_MB"] = kViewsPixelBytes / 1e6;
    state.counters["before_import_maxrss_MB"] = baselineKb * 1024 / 1e6;
    state.counters["peak_maxrss_MB"] = peakKb * 1024 / 1e6;
    state.counters["peak_per_views"] = peakKb * 1024 / kViewsPixelBytes;
    state.counters["import_growth_per_views"] = (peakKb - baselineKb) * 1024 / kViewsPixelBytes;
}
BENCHMARK(BM_SphereImportPeakMemory511)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
