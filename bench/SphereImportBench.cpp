// Reading a 511 x 511 Sphere layer against a memcpy of the picture that map is drawn into
// (511 x 8 pixels square, 4 bytes each): the import is meant to cost little beside the render.
#include "SphereBenchFile.h"
#include "mapdata/SphereMap.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using benchfiles::SphereFile511;
constexpr int kSide = benchfiles::kSphereSide;

bool Accepted(benchmark::State &state, const SphereImport &result)
{
    if (result.ok() && result.width == kSide && result.height == kSide)
        return true;
    state.SkipWithError("the layer was refused");
    return false;
}

void BM_SphereParse511(benchmark::State &state)
{
    const QByteArray file = SphereFile511();
    for (auto _ : state) {
        SphereImport result = ReadSphereMap(file);
        benchmark::DoNotOptimize(result.mapData.data());
        if (!Accepted(state, result))
            break;
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 2);
}
BENCHMARK(BM_SphereParse511)->Unit(benchmark::kMicrosecond);

// The same from a file on disk, opened and read (mapped) each time.
void BM_SphereReadFile511(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rmp"));
    QFile out(path);
    const QByteArray file = SphereFile511();
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        state.SkipWithError("cannot write the map file");
        return;
    }
    out.close();
    for (auto _ : state) {
        SphereImport result = ReadSphereMapFile(path);
        benchmark::DoNotOptimize(result.mapData.data());
        if (!Accepted(state, result))
            break;
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 2);
}
BENCHMARK(BM_SphereReadFile511)->Unit(benchmark::kMicrosecond);

} // namespace
