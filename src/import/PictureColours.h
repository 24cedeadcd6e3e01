#pragma once
// The colours of a picture to import, one number for each colour the console can tell apart:
// colour 0 is number 0, and the others are numbered as they are first seen, tile by tile (left to
// right, top to bottom, each tile row by row).
#include "import/ConsoleColour.h"
#include "import/ImportPicture.h"
#include "import/UnfilledVector.h"

#include <QList>
#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The colour numbers are called ids here, so as not to be taken for the console's numbers.
using ColourId = std::uint16_t;

struct PictureColours {
    int tilesAcross = 0;
    int tilesDown = 0;
    // 64 ids for each tile, tile by tile, each tile row by row. Pixels of colour 0 or of alpha 0
    // are id 0.
    UnfilledVector<ColourId> ids;
    // The console colour of each id; id 0 is colour 0.
    std::vector<ConsoleColour> colours;
    // The tile each id is first seen in (for id 0, tile 0).
    std::vector<int> firstTile;
    // Each tile's ids as the bits of a 256-bit mask, for a picture of at most 256 colours (as every
    // picture that fits in 16 banks is); empty for one of more.
    UnfilledVector<std::array<std::uint64_t, 4>> masks;
    // How many of the picture's 8-bit colours merged into another at 5 bits a channel: the
    // distinct colours of its opaque pixels less the distinct console colours among them.
    int merged = 0;

    int tileCount() const { return tilesAcross * tilesDown; }
    int idCount() const { return int(colours.size()); }
    const ColourId *tile(int t) const { return ids.data() + std::size_t(t) * 64; }
};

// Colour 0 of a picture: the colour chosen; else entry 0 of an indexed picture's table; else the
// top-left pixel's colour.
QRgb PictureColourZero(const ImportPicture &picture, const std::optional<QRgb> &chosen);

// The ids of every pixel: one look-up a pixel.
PictureColours ReadPictureColours(const QImage &pixels, QRgb colourZero);

// The order the colours are given numbers in, as a rank for each id (lower first, id 0 lowest):
// as first seen, or for an indexed picture in its table's order, each colour at the first entry
// of the same console colour (colours the table does not hold follow, as first seen).
std::vector<int> ColourOrder(const PictureColours &colours, const ImportPicture &picture);
