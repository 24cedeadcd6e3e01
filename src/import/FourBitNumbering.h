#pragma once
// The 4BPP numbers: every tile's colours in a palette bank, each number the colour's slot in it.
#include "import/LoadedTileSet.h"
#include "import/PictureColours.h"
#include "import/TileMatcher.h"
#include "import/TileNumbering.h"

#include <QRgb>

#include <vector>

// What the tiles are added to: the loaded palette's banks hold colours already, and a tile whose
// colours several of them hold takes the lowest in which it is one of the loaded tiles.
struct FourBitAddition {
    const LoadedPalette *palette = nullptr;
    const TileMatcher *loadedTiles = nullptr;
    int highestNumber = 0; // the loaded tiles' highest number: the table reaches its bank
};

// Tiles of more than 15 colours besides colour 0 are refused first, then colours needing more
// than 16 banks. A tile takes the lowest bank holding its colours; a new bank's colours follow
// colour 0 in order (see ColourOrder).
TileNumbering NumberFourBitTiles(const PictureColours &colours, const std::vector<int> &order,
                                 QRgb colourZero, const FourBitAddition &addition = {});
