#pragma once
// The colour table of a BMP file, read from its headers alone, and the colour numbers of a BMP
// as the file stores them.
#include "tileset/ColourNumbers.h"

#include <QIODevice>
#include <QList>
#include <QRgb>

#include <optional>

// The table of a bitmap of 1, 2, 4 or 8 bits a pixel, read from the device's position: as many
// colours as the info header says the picture uses (all 2^bits when it says 0, at most 256), four
// bytes each (blue, green, red, unused) after an info header of 40 bytes or more, three each after
// the old 12-byte core header. Nothing for a bitmap of more bits a pixel, another header, a table
// past the end of the data, or data that is not a bitmap.
std::optional<QList<QRgb>> ReadBitmapColourTable(QIODevice &device);

// The colour numbers of a bitmap Qt decoded (see ColourNumbersOf), with file the same bitmap.
// Qt turns a one-bit picture's two colours round (numbers and table); where the file's own table
// shows that it did, the file's numbers and table are given back.
ColourNumbers BitmapColourNumbers(const QImage &decoded, QIODevice &file);
