#pragma once
// A loaded tile set that an import adds to: its colour numbers and the palette it is drawn with.
// Its tiles and colours keep their numbers; the import's new tiles and colours come after them.
#include "palette/PaletteSet.h"
#include "tileset/TileSet.h"

#include <QImage>
#include <QRgb>

#include <array>

struct LoadedPalette {
    std::array<QRgb, kPaletteColours> colours{};
    std::array<bool, kPaletteColours> given{};

    // The colours the placed files give, later files over earlier ones.
    static LoadedPalette FromPlaced(const PaletteSet &placed);

    // The last colour given; -1 for none.
    int lastGiven() const;
    bool bankGiven(int bank) const;
};

struct LoadedTileSet {
    // Format_Indexed8, sides multiples of 8; null when the tile set is not indexed.
    QImage numbers;
    LoadedPalette palette;

    // From a tile set as read (its colour numbers) and the palette files placed for it.
    static LoadedTileSet From(const TileSet &tiles, const PaletteSet &placed);

    bool isIndexed() const { return !numbers.isNull(); }
    int tilesPerRow() const { return numbers.width() / kTileSize; }
    int tileRows() const { return numbers.height() / kTileSize; }
    int tileCount() const { return tilesPerRow() * tileRows(); }
    // The highest colour number a pixel holds; 0 for none.
    int highestNumber() const;
};
