#pragma once
// The colours of each 4BPP tile besides colour 0, and the distinct sets they make.
#include "import/ImportRefusal.h"
#include "import/PictureColours.h"

#include <array>
#include <vector>

// A palette bank holds colour 0 and this many colours besides.
constexpr int kBankSlots = 15;

struct ColourSet {
    std::array<ColourId, kBankSlots> ids{}; // sorted, the first size of them
    int size = 0;

    const ColourId *begin() const { return ids.data(); }
    const ColourId *end() const { return ids.data() + size; }
    bool operator==(const ColourSet &) const = default;
};

struct TileColourSets {
    // Each set once, in the order first seen.
    std::vector<ColourSet> sets;
    // The set of each tile; -1 for a tile of more than 15 colours besides colour 0.
    std::vector<int> setOfTile;
    // TileColours when any tile has more than 15 colours besides colour 0, naming them with
    // their counts.
    ImportRefusal refusal;
};

TileColourSets CollectTileColourSets(const PictureColours &colours);
