#pragma once
// Palettes of a 4BPP map, read and written in place: the palette is the top four bits of an
// entry's high byte, so these never touch a low byte, a mirror bit or a tile number.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

// The palette (0..15) of the 4BPP entry of cell (column, row) in a map mapWidth cells wide, or -1
// when the cell lies outside the map or its entry is not wholly in the buffer.
int CellPalette(const ByteBuffer &mapData, int column, int row, int mapWidth);

// Gives that cell's entry the palette (taken modulo 16). Only the high byte is rewritten, and only
// its top four bits change. False, and nothing written, where CellPalette gives -1.
bool SetCellPalette(ByteBuffer &mapData, int column, int row, int mapWidth, int palette);

// Gives every whole 4BPP entry of the buffer the palette (taken modulo 16). In a mode without
// palettes (8BPP entries carry none, 8BPP Text tiles ignore them) nothing is changed and false is
// returned.
bool ChangeAllPalettes(ByteBuffer &mapData, ColourMode mode, int palette);
