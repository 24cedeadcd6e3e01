#pragma once
// Why a picture cannot be imported as asked: one kind for each check, with the tiles at fault.
#include <QList>

enum class ImportFault {
    None,
    TileSetWidth,         // a tile set width other than 1, 2, 4, 8, 16, 32 or 64 tiles
    NotIndexed,           // keeping colour numbers, but the picture has none
    LoadedNotIndexed,     // adding to a tile set that has no colour numbers
    KeepNumbersWhenAdding, // keeping colour numbers and adding to a tile set, which has its own
    TileColours,          // 4BPP: tiles with more than 15 colours besides colour 0
    Banks,                // 4BPP: the tiles' colours need more than 16 palette banks
    Colours,              // the 8-bit modes: more than 256 colours with colour 0
    TwoBanks,             // keeping colour numbers in 4BPP: a tile with colours of two banks
    Tiles,                // more tiles than the tile set written may hold
};

// A tile by the place of its top-left pixel in the picture.
struct TilePlace {
    int x = 0;
    int y = 0;
    int colours = 0; // TileColours: the colours besides colour 0

    bool operator==(const TilePlace &) const = default;
};

// Tiles named in a refusal: eight at most.
constexpr int kTilesNamed = 8;

struct ImportRefusal {
    ImportFault fault = ImportFault::None;
    // TileColours: the tiles at fault; Banks: the tiles left over; Colours: the tile where the
    // 257th colour appears; TwoBanks: the tile. In tile order, kTilesNamed at most.
    QList<TilePlace> tiles;
    int moreTiles = 0; // tiles at fault or left over beyond those named
    int count = 0;     // Colours: the colours with colour 0; Tiles: the unique tiles found
    int loaded = 0;    // Tiles: the tiles already loaded
    int written = 0;   // Tiles: the tiles the tile set would hold, its last row filled
    int limit = 0;     // Tiles: the most the mode allows

    bool refused() const { return fault != ImportFault::None; }
};

// Adds a tile to those a refusal names, or counts it as one more.
inline void NameTile(ImportRefusal &refusal, TilePlace place)
{
    if (refusal.tiles.size() < kTilesNamed)
        refusal.tiles.append(place);
    else
        ++refusal.moreTiles;
}
