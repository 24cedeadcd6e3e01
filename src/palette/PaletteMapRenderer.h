#pragma once
// The palette map: the map view's own pixels with every cell tinted by the swatch of the palette
// its entry names, so the user sees which palette each cell uses.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QImage>

// The opacity bar: the swatch weight in 1/255ths.
constexpr int kOpacityMinimum = 75;
constexpr int kOpacityMaximum = 205;
constexpr int kOpacityStep = 10;
constexpr int kOpacityStart = 95;

// Draws the whole palette map into palMap. The map is W x H cells with W = tileMap.width() / 8
// and H = tileMap.height() / 8, and tileMap is the map view as drawn. Every cell (c, r) becomes
// the blend (BlendColour, the swatch weighted by weight) of the swatch of palette p, the 8x8
// pixels at (8p, 0) of swatches, over the cell's pixels in tileMap, where p is the top four bits
// of the high byte of entry r * W + c; a cell whose entry is not wholly in mapData counts as
// palette 0, like a zero entry. Only whole cells that lie inside both pictures are drawn.
//
// Only 4BPP has palettes: 8BPP entries carry none, and reading them as 16-bit entries would pair
// up bytes of two cells; 8BPP Text tiles have 256 colours and the console ignores the palette
// bits. In both nothing is drawn and false is returned. False as well, with nothing drawn, when
// swatches is smaller than the palette strip (128 x 8).
//
// palMap is converted to Format_RGB32 when it is stored another way; tileMap and swatches may be
// any format and may share pixels with palMap.
bool RenderPaletteMapImage(QImage &palMap, const QImage &tileMap, const ByteBuffer &mapData,
                           ColourMode mode, const QImage &swatches, int weight);

// Draws cell (column, row) alone, exactly as RenderPaletteMapImage draws it: painting a palette
// into one cell redraws that cell and nothing else. False, with nothing drawn, in a mode without palettes, for a
// swatch picture smaller than the strip, and for a cell that is not a whole cell of both
// pictures.
bool RenderPaletteMapCell(QImage &palMap, const QImage &tileMap, const ByteBuffer &mapData,
                          ColourMode mode, int column, int row, const QImage &swatches,
                          int weight);
