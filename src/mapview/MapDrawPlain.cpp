// The plain build of the map view's drawing loop, for any processor of the target, and the choice
// of build.
#include "mapview/MapDraw.h"

#include "mapview/MapDrawLoop.h"

std::size_t DrawMapEntriesPlain(const MapDrawRun &run)
{
    return DrawMapEntriesLoop(run);
}

MapDrawFunction MapDrawFor(SimdBuild build)
{
#ifdef ORVEL_AVX2_BUILD
    if (build == SimdBuild::Avx2 && SimdBuildAvailable(SimdBuild::Avx2))
        return DrawMapEntriesAvx2;
#else
    (void)build;
#endif
    return DrawMapEntriesPlain;
}
