/*
 * Picks the build of the hot pixel loops: an override shared by the whole process, set and put
 * back by a scoped object, wins over the best available build, which is worked out once and kept.
 */
#include "mapview/SimdBuild.h"

#include "mapview/CpuFeatures.h"

#include <atomic>

namespace {

constexpr int kNotSet = -1;
std::atomic<int> forcedBuild{kNotSet};

} // namespace

bool SimdBuildAvailable(SimdBuild build)
{
    switch (build) {
    case SimdBuild::Plain:
        return true;
    case SimdBuild::Avx2:
#ifdef ORVEL_AVX2_BUILD
        return CpuHasAvx2();
#else
        return false;
#endif
    }
    return false;
}

SimdBuild ActiveSimdBuild()
{
    const int forced = forcedBuild.load(std::memory_order_relaxed);
    if (forced != kNotSet)
        return SimdBuild(forced);
    static const SimdBuild best =
        SimdBuildAvailable(SimdBuild::Avx2) ? SimdBuild::Avx2 : SimdBuild::Plain;
    return best;
}

ScopedSimdBuild::ScopedSimdBuild(SimdBuild build)
    : previous_(forcedBuild.load(std::memory_order_relaxed))
{
    // An unavailable build is stored as Plain, so ActiveSimdBuild can return the override
    // unchecked.
    forcedBuild.store(int(SimdBuildAvailable(build) ? build : SimdBuild::Plain),
                      std::memory_order_relaxed);
}

ScopedSimdBuild::~ScopedSimdBuild()
{
    // Putting back the earlier value, not kNotSet, lets scopes nest.
    forcedBuild.store(previous_, std::memory_order_relaxed);
}
