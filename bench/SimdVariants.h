#pragma once
// Benchmarks of the hot pixel loops run under each build of the loops (mapview/SimdBuild.h) and
// with the upper halves of the vector registers clean or dirty before each measured call:
// NAME/plain/clean, NAME/plain/dirty, NAME/avx2/clean and NAME/avx2/dirty, beside NAME itself,
// the build the program chooses with the registers as the earlier code left them. A variant that
// cannot run here skips with the reason.
#include "UpperRegisters.h"
#include "mapview/SimdBuild.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace benchsimd {

enum class UpperHalves { AsLeft, Clean, Dirty };

struct Variant {
    std::optional<SimdBuild> build; // none: the program's own choice
    UpperHalves upper = UpperHalves::AsLeft;
};

// Holds the variant's build for a benchmark's run.
class Scope {
public:
    // False, with the benchmark skipped and the reason given, where the variant cannot run here.
    bool enter(benchmark::State &state, const Variant &variant)
    {
        variant_ = variant;
        if (variant.build && !SimdBuildAvailable(*variant.build)) {
            state.SkipWithError("no AVX2 build here: the processor or the target has no AVX2");
            return false;
        }
        if (variant.upper != UpperHalves::AsLeft && !CanSetUpperRegisters()) {
            state.SkipWithError("the upper register halves can be set only on x86-64 with AVX");
            return false;
        }
        if (variant.build)
            build_.emplace(*variant.build);
        return true;
    }

    // Sets the upper register halves: called right before each measured call, at the cost of
    // one call and one instruction.
    void beforeCall() const
    {
        if (variant_.upper == UpperHalves::Dirty)
            DirtyUpperRegisters();
        else if (variant_.upper == UpperHalves::Clean)
            CleanUpperRegisters();
    }

private:
    Variant variant_;
    std::optional<ScopedSimdBuild> build_;
};

using Run = void (*)(benchmark::State &, const Variant &);

// Registers the four variants of run under name, each configured by configure (arguments, unit).
template <typename Configure>
int RegisterVariants(const std::string &name, Run run, Configure configure)
{
    for (SimdBuild build : {SimdBuild::Plain, SimdBuild::Avx2})
        for (UpperHalves upper : {UpperHalves::Clean, UpperHalves::Dirty}) {
            const std::string full = name + (build == SimdBuild::Avx2 ? "/avx2" : "/plain")
                                     + (upper == UpperHalves::Dirty ? "/dirty" : "/clean");
            const Variant variant{build, upper};
            configure(benchmark::RegisterBenchmark(
                full.c_str(), [run, variant](benchmark::State &state) { run(state, variant); }));
        }
    return 0;
}

} // namespace benchsimd
