#pragma once
// Captions, labels and list items that the window builds from numbers, each in one place.
#include "mapdata/ColourMode.h"

#include <QString>

// "4BPP", "8BPP" or "8BPP Text", as the captions and messages name the modes.
QString ModeName(ColourMode mode);
// "ORVEL [4BPP Mode]", "ORVEL [8BPP Mode]" or "ORVEL [8BPP Text Mode]".
QString WindowCaption(ColourMode mode);
// The caption while a tile set or map file loads: "ORVEL [4BPP Mode] - Loading...".
QString LoadingCaption(const QString &baseCaption);
// The version label: "v1.1".
QString VersionLabel(int major, int minor);

// The tile set frame: "TileSet (05,07)"; each number is the last three characters of "0" and its
// decimal digits, so 7 shows as "07", 12 as "012" and 123 as "123".
QString TileSetCaption(int column, int row);
// The selected tile's number: "No. 01A", the last three of "000" and its upper-case hex digits.
QString TileNumberLabel(int tile);

// The map frames: "TileMap (05,12)" and "PaletteMap (05,12)"; two digits each, a number of 100
// or more keeps its last two (127 shows as "27").
QString TileMapCellCaption(int column, int row);
QString PaletteMapCellCaption(int column, int row);
// The size frame: "TileMap (30x20)".
QString MapSizeCaption(int width, int height);
// An item of the size list: "30x20".
QString SizeListItem(int width, int height);

// A palette's upper-case hex digit: 10 is "A".
QString PaletteDigit(int palette);
// Palette 10 in the palette list, the menu and the strip's label: "Pal A [11]",
// "Palette &A [11]" (A is its access key) and "Selected Pal: A [11]".
QString PaletteListItem(int palette);
QString PaletteMenuCaption(int palette);
QString SelectedPaletteLabel(int palette);

// The status line's account of map cell (column, row) holding entry: "Cell 12,7  Entry 2423
// Tile 023  Flip H  Palette 2" with 16-bit entries (flips -, H, V or HV; no palette in 8BPP
// Text, whose tiles ignore it), "Cell 3,0  Entry C8  Tile 0C8" in 8BPP. Numbers of the map
// in hexadecimal, as the editor shows tiles and entries elsewhere; the cell in decimal.
QString StatusCellText(ColourMode mode, int column, int row, unsigned entry);
// The map views' zoom factor as a percentage: "100%", "200%".
QString StatusZoomText(int zoom);
