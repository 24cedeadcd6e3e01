// The window's map size paths, from the command to the drawn map: opening an 8192-byte raw map
// (read, checked, drawn at its first size of 8 x 512 tiles, size list built, and the palette map
// drawn as well, though its tab is behind) and one "+" or "-" width step between 63 and 64 tiles
// on a 64-high map (resize, redraw, size list). Both draw a map image of 1 MiB (64 x 4096 and
// 512 x 512 pixels of 4 bytes): compare with BM_MemcpyMapImage/64, a memcpy of exactly that many
// bytes in the same run.
#include "BenchWindow.h"
#include "mapdata/MapEntry.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>

using testsupport::Control;

namespace {

// A raw map of mixed tiles, flips and palettes, every tile one of the sheet's 1024.
QByteArray RawMap(int entries)
{
    QByteArray bytes(2 * entries, '\0');
    for (int n = 0; n < entries; ++n) {
        const std::uint16_t e = benchwindow::MixedEntry(n);
        bytes[2 * n] = char(e & 0xFF);
        bytes[2 * n + 1] = char(e >> 8);
    }
    return bytes;
}

bool PutFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// After every open comes what the event loop does after a command: Qt's deferred write of the
// settings (the recent file and its folder, written only when they changed: the same file
// opened again leaves them as they are) and the deletion of the recent menu's old entries,
// which would otherwise pile up from one open to the next. With settingsWritten 0 that is left
// out of the time, so the command alone is measured; with 1 it is counted in.
void BM_WindowOpenRawMap8192(benchmark::State &state)
{
    const bool settingsWritten = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.raw"));
    if (!PutFile(path, RawMap(4096))) {
        state.SkipWithError("cannot write the raw map");
        return;
    }
    frmMain window;
    benchwindow::LoadTileSet(window);
    ScopedMsgResponder boxes(benchwindow::NoBoxExpected);
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        const bool opened = window.openRawMap(path);
        benchmark::DoNotOptimize(opened);
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::DoNotOptimize(window.paletteMapImage().constBits());
        benchmark::ClobberMemory();
        if (!settingsWritten)
            state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        // Outside an event loop deferred deletes are only made when asked for by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!settingsWritten)
            state.ResumeTiming();
    }
    if (window.mapWidth() != 8 || window.mapHeight() != 512 || window.state.mapData.size() != 8192)
        state.SkipWithError("the raw map was not opened at 8 x 512");
    state.SetBytesProcessed(state.iterations() * qint64(picTileMap->image().sizeInBytes()));
}
BENCHMARK(BM_WindowOpenRawMap8192)->ArgName("settingsWritten")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every iteration is one step: "+" from 63 to 64 wide, then "-" back, and so on; the two cost
// the same, and a "+" past 64 would be refused.
void BM_WindowWidthStep64x64(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.raw"));
    if (!PutFile(path, RawMap(63 * 64))) {
        state.SkipWithError("cannot write the raw map");
        return;
    }
    frmMain window;
    benchwindow::LoadTileSet(window);
    ScopedMsgResponder boxes(benchwindow::NoBoxExpected);
    window.openRawMap(path);
    QComboBox *sizes = Control<QComboBox>(window, "cmbTMSize");
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("63x64")));
    if (window.mapWidth() != 63 || window.mapHeight() != 64) {
        state.SkipWithError("the map is not 63 x 64");
        return;
    }
    bool wider = true;
    QPushButton *const cmdWMore = Control<QPushButton>(window, "cmdWMore");
    QPushButton *const cmdWLess = Control<QPushButton>(window, "cmdWLess");
    PictureBox *const picTileMap = Control<PictureBox>(window, "picTileMap");
    for (auto _ : state) {
        (wider ? cmdWMore : cmdWLess)->click();
        wider = !wider;
        benchmark::DoNotOptimize(window.state.mapData.data());
        benchmark::DoNotOptimize(picTileMap->image().constBits());
        benchmark::ClobberMemory();
    }
    if (window.mapWidth() != (wider ? 63 : 64))
        state.SkipWithError("a step did not reach the map");
    state.SetBytesProcessed(state.iterations() * qint64(512 * 512 * 4));
}
BENCHMARK(BM_WindowWidthStep64x64)->Unit(benchmark::kMicrosecond);

} // namespace
