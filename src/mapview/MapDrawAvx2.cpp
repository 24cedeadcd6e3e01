// The AVX2 build of the map view's drawing loop: the same loop compiled for AVX2 (the build adds
// the flag to this file alone). It runs only where the processor has AVX2.
#ifndef __AVX2__
#error "This is the AVX2 build of a loop: the build must compile it with the AVX2 flag."
#endif

#include "mapview/MapDraw.h"

#include "mapview/MapDrawLoop.h"

std::size_t DrawMapEntriesAvx2(const MapDrawRun &run)
{
    return DrawMapEntriesLoop(run);
}
