#pragma once
// The colour numbers of a GIF picture. Qt decodes a GIF to colours alone, so the numbers are read
// here: the first image's LZW data, with the table it is drawn with.
#include "tileset/ColourNumbers.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// The numbers of the first image and its table (its local table, else the global one), for a GIF
// whose first image covers its whole logical screen. Empty for anything else: not a GIF, no
// table, an image placed inside a larger screen, more than maxPixels pixels (refused before any
// pixel memory is allocated), LZW data that breaks the format or ends before the last pixel. Data
// past the last pixel is ignored, as are the images after the first.
ColourNumbers DecodeGifColourNumbers(QIODevice &device, qint64 maxPixels);
ColourNumbers DecodeGifColourNumbers(const QByteArray &bytes, qint64 maxPixels);
ColourNumbers DecodeGifColourNumbersFile(const QString &path, qint64 maxPixels);

// The table the first image is drawn with (its local table, else the global one), the global
// table of a GIF without an image; read without decoding a pixel. Nothing when there is no table
// or the data is not a GIF.
std::optional<QList<QRgb>> ReadGifColourTable(QIODevice &device);
