// The AVX2 build of the map view's drawing loop: the same loop compiled for AVX2 (the build adds
// the flag to this file alone). It runs only where the processor has AVX2.
#include "mapview/MapDraw.h"

#include "mapview/MapDrawLoop.h"

std::size_t DrawMapEntriesAvx2(const MapDrawRun &run)
{
    return DrawMapEntriesLoop(run);
}
