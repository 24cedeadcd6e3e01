// The loaded tile set and palette an import adds to.
#include "import/LoadedTileSet.h"

// Builds the loaded tile set and palette that an import extends, and answers what is already taken
// in them. The placed palette files are laid over one flat array, each from its bank's first slot,
// with a parallel array telling given colours from slots nobody set. Colours past the array's end
// are dropped.
LoadedPalette LoadedPalette::FromPlaced(const PaletteSet &placed)
{
    LoadedPalette palette;
    for (const PlacedPalette &file : placed.placed()) {
        const int first = kBankColours * file.bank;
        for (int i = 0; i < file.colours.size() && first + i < kPaletteColours; ++i) {
            palette.colours[std::size_t(first + i)] = file.colours[i] | 0xFF000000u;
            palette.given[std::size_t(first + i)] = true;
        }
    }
    return palette;
}

int LoadedPalette::lastGiven() const
{
    for (int c = kPaletteColours - 1; c >= 0; --c)
        if (given[std::size_t(c)])
            return c;
    return -1;
}

bool LoadedPalette::bankGiven(int bank) const
{
    for (int i = 0; i < kBankColours; ++i)
        if (given[std::size_t(kBankColours * bank + i)])
            return true;
    return false;
}

LoadedTileSet LoadedTileSet::From(const TileSet &tiles, const PaletteSet &placed)
{
    LoadedTileSet loaded;
    // Sides that are not whole tiles leave the numbers null, so isIndexed() is false and the
    // import refuses the set.
    if (tiles.isIndexed() && tiles.width() % kTileSize == 0 && tiles.height() % kTileSize == 0)
        loaded.numbers = tiles.colourNumbers;
    loaded.palette = LoadedPalette::FromPlaced(placed);
    return loaded;
}

int LoadedTileSet::highestNumber() const
{
    // A null image has height 0, so the loop is skipped and 0 is returned.
    int highest = 0;
    for (int y = 0; y < numbers.height(); ++y) {
        const uchar *row = numbers.constScanLine(y);
        for (int x = 0; x < numbers.width(); ++x)
            highest = std::max(highest, int(row[x]));
    }
    return highest;
}
