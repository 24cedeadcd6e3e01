#pragma once
// Keeping an indexed picture's colour numbers: they are the console's. In 4BPP a number is
// 16 x bank + colour, multiples of 16 being colour 0; in the 8-bit modes it is the colour.
#include "import/ImportPicture.h"
#include "import/TileNumbering.h"
#include "mapdata/ColourMode.h"

#include <QRgb>

// Every colour keeps its slot in the table written, slot 0 of each bank being colour 0. A 4BPP
// tile with colours of two banks is refused. The picture must be indexed.
TileNumbering NumberKeptTiles(const ImportPicture &picture, ColourMode mode, QRgb colourZero);
