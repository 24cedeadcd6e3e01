#pragma once
// What an import of a picture is asked for: the mode, the options of the import and the tile
// set's width.
#include "mapdata/ColourMode.h"

#include <QRgb>
#include <QString>

#include <optional>

// Tiles a row of the tile set written: 16 unless chosen otherwise.
constexpr int kDefaultTileSetWidth = 16;

// The widths a tile set may be written at, in tiles: 1, 2, 4, 8, 16, 32 or 64.
constexpr bool IsImportTileSetWidth(int tiles)
{
    return tiles >= 1 && tiles <= 64 && (tiles & (tiles - 1)) == 0;
}

// A colour 0 as typed: exactly six hexadecimal digits, red, green then blue, as an opaque colour;
// nothing for any other text.
std::optional<QRgb> ColourFromHexDigits(const QString &text);

struct ImportOptions {
    ColourMode mode = ColourMode::Bpp4;
    // The map written in screenblock order, where its size and entries have one.
    bool screenblocks = false;
    // "Use flips": tiles also match their mirrors. The 8BPP mode has no mirror bits and ignores it.
    bool flips = true;
    // "Blank tile 0": tile 0 is all colour 0 and blank cells use it.
    bool blankFirst = false;
    // "Keep colour numbers": an indexed picture's numbers are the console's.
    bool keepNumbers = false;
    // Colour 0 as chosen; unset, it is found in the picture.
    std::optional<QRgb> colourZero;
    // Tiles a row of the tile set written; adding to a loaded tile set keeps its width instead.
    int tileSetWidth = kDefaultTileSetWidth;

    bool usesFlips() const { return flips && HasFlips(mode); }
};
