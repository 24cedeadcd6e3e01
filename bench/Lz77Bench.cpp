// LZ77 streams of 8192 bytes, a 64 x 64 map of 16-bit entries, against BM_MemcpyMapBuffer/64, the
// same run's memcpy of as many bytes. Decoding a map as the games have them, and encoding it and
// inputs made to be slow for the search of earlier places. Each encoding reports the size of its
// stream beside the reference's (the disassembly projects' whole-window greedy search,
// tests/support/Lz77Reference.h); BM_Lz77SizeAgainstReference gives the totals over all inputs.
#include "mapdata/Lz77.h"
#include "support/Lz77Inputs.h"
#include "support/Lz77Reference.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using testsupport::Lz77Input;

void Decompress(benchmark::State &state, const Lz77Input &input)
{
    const ByteBuffer stream = CompressLz77(input.bytes);
    for (auto _ : state) {
        Lz77Decoded decoded = DecompressLz77(stream, qint64(input.bytes.size()));
        benchmark::DoNotOptimize(decoded.bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(input.bytes.size()));
    state.counters["stream"] = double(stream.size());
}

void Compress(benchmark::State &state, const Lz77Input &input)
{
    std::size_t size = 0;
    for (auto _ : state) {
        const ByteBuffer stream = CompressLz77(input.bytes);
        size = stream.size();
        benchmark::DoNotOptimize(stream.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(input.bytes.size()));
    const std::size_t reference = testsupport::ReferenceLz77(input.bytes).size();
    state.counters["stream"] = double(size);
    state.counters["reference"] = double(reference);
    state.counters["size_pct"] = 100.0 * double(size) / double(reference);
}

// Sizes only: ours and the reference's over every input, and ours as a percentage of the reference.
void BM_Lz77SizeAgainstReference(benchmark::State &state)
{
    std::size_t ours = 0, reference = 0;
    for (auto _ : state) {
        ours = reference = 0;
        for (const Lz77Input &input : testsupport::Lz77Inputs()) {
            ours += CompressLz77(input.bytes).size();
            reference += testsupport::ReferenceLz77(input.bytes).size();
        }
    }
    state.counters["stream"] = double(ours);
    state.counters["reference"] = double(reference);
    state.counters["size_pct"] = 100.0 * double(ours) / double(reference);
}
BENCHMARK(BM_Lz77SizeAgainstReference)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const Lz77Input &input : testsupport::Lz77Inputs()) {
        if (input.name == "map")
            benchmark::RegisterBenchmark(("BM_Lz77Decompress/" + input.name).c_str(), Decompress, input)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Lz77Compress/" + input.name).c_str(), Compress, input)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
