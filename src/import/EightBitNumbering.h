#pragma once
// The numbers of the 8-bit modes: one table of up to 256 colours for every tile.
#include "import/LoadedTileSet.h"
#include "import/PictureColours.h"
#include "import/TileNumbering.h"

#include <vector>

// Colour 0 is number 0; the other colours follow in order (see ColourOrder). Adding to a loaded
// palette, a colour it gives keeps its number there (the first of its console colour), and the
// others follow its last colour. More than 256 colours are refused, naming the tile where the
// 257th is first seen.
TileNumbering NumberEightBitTiles(const PictureColours &colours, const std::vector<int> &order,
                                  const LoadedPalette *palette = nullptr,
                                  int highestLoadedNumber = 0);
