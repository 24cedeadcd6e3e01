#pragma once
// A picture becomes a tile set, a map and a palette, all in memory: every check is made and every
// output worked out before anything is written.
#include "import/ImportOptions.h"
#include "import/ImportPicture.h"
#include "import/ImportRefusal.h"
#include "import/LoadedTileSet.h"
#include "mapdata/ByteBuffer.h"
#include "mapdata/MapSize.h"

#include <QImage>
#include <QList>
#include <QRgb>

struct ImportResult {
    ImportRefusal refusal; // the first check the picture fails; nothing else is set then
    ColourMode mode = ColourMode::Bpp4;
    MapSize mapSize;      // the picture's size in tiles
    ByteBuffer map;       // the mode's entries, row by row
    // The tile set's colour numbers, Format_Indexed8: in 4BPP 16 x bank + colour, in the 8-bit
    // modes the colour. Its rows are full, the last padded with tiles of colour 0.
    QImage tileSet;
    // The colour table of the tile set and of every palette file: in 4BPP banks 0 to the last
    // used, 16 colours each (black where unused); in the 8-bit modes the colours used.
    QList<QRgb> table;
    int newTiles = 0;     // the unique tiles found that the loaded tile set does not hold
    int loadedTiles = 0;  // the tiles of the loaded tile set, its padding among them
    int bankCount = 0;    // 4BPP: the banks of the table
    int colourCount = 0;  // the colours the picture uses, colour 0 among them
    int merged = 0;       // the picture's 8-bit colours merged into others at 5 bits

    bool ok() const { return !refusal.refused(); }
};

// Imports the picture as the options ask; with addTo, onto that tile set and its palette, whose
// width the tile set keeps. Refused when the picture breaks a rule (see ImportFault).
//
// Colour 0 is the colour chosen; else, adding, the loaded palette's colour 0 where it gives one;
// else entry 0 of an indexed picture's table; else the top-left pixel's colour. Cells match tiles
// on their 64 numbers within their bank, with flips also on their mirrors; new tiles are numbered
// as first seen, after the loaded ones (in new rows) or after a blank tile 0 when asked for.
ImportResult ImportPictureTiles(const ImportPicture &picture, const ImportOptions &options,
                                const LoadedTileSet *addTo = nullptr);
