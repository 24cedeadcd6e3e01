#pragma once
// The palette strip: sixteen 8x8 swatches, one per palette, each a solid colour with the
// palette's hexadecimal digit in black. It is both the picker's picture and the colour source
// of the palette map overlay.
#include "mapdata/MapEntry.h"

#include <QImage>
#include <QRgb>

constexpr int kSwatchSize = 8;
constexpr int kPaletteStripWidth = kPaletteCount * kSwatchSize; // 128
constexpr int kPaletteStripHeight = kSwatchSize;                // 8

// The swatch colour of palette (taken modulo 16), alpha 0xFF.
QRgb PaletteColour(int palette);

// The 128 x 8 strip in Format_RGB32: palette N covers x = 8N .. 8N + 7.
QImage PaletteStripImage();
