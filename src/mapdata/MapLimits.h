#pragma once
// The largest maps the editor can hold. A Sphere layer is at most kSphereMaxSide tiles each way,
// and every other map is smaller (a raw map holds at most 4096 entries). The keep-ratio list then
// re-wraps those entries into any shape whose sides are both at least 8, so its narrowest shape
// gives the longest side: 8 x 32385 from a 508 x 510 layer, whose 259,080 entries are the most
// that leave a side of 8 whole.
#include "mapdata/SphereMap.h"

constexpr int kLargestMapCells = kSphereMaxSide * kSphereMaxSide;
constexpr int kLargestMapSide = 32385;
