#pragma once
// Finding a tile among the tiles kept so far by its 64 colour numbers, and with flips by its
// mirrors as well. Each tile is kept in one canonical form, the least of itself and its three
// mirrors, so a cell is hashed once whichever way it is mirrored, and no tile is ever compared
// with every other.
#include "import/HashIndex.h"

#include <array>
#include <cstdint>
#include <vector>

// A tile's numbers, a row in each word: byte x of word y is the number at (x, y).
using TileRows = std::array<std::uint64_t, 8>;

TileRows TileRowsOf(const std::uint8_t *numbers);

// Bit 0: mirrored left to right; bit 1: mirrored top to bottom.
constexpr int kMirrorHorizontal = 1;
constexpr int kMirrorVertical = 2;

class TileMatcher {
public:
    // At most maxTiles tiles will be added. Without flips only the tiles themselves match.
    TileMatcher(bool flips, std::size_t maxTiles);

    struct Match {
        int tile = -1;  // -1: no tile matches
        int mirror = 0; // the cell is the tile mirrored this way
    };

    Match find(const TileRows &cell) const;
    // The tile the cell matches; else the cell is kept as the tile numbered tile, unmirrored.
    Match findOrAdd(const TileRows &cell, int tile);

private:
    struct Canonical {
        TileRows rows;
        int mirror = 0; // the canonical form is the cell mirrored this way
        std::uint64_t hash = 0;
    };
    struct Kept {
        TileRows rows; // canonical
        int tile = 0;
        int mirror = 0; // the canonical form is the tile mirrored this way
    };

    Canonical canonical(const TileRows &cell) const;
    int lookUp(const Canonical &form) const;

    bool flips_;
    std::vector<Kept> kept_;
    HashIndex index_;
};
