#pragma once
// Decoding PNG tile set images with libpng.
#include "tileset/ColourNumbers.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

// Decodes a whole PNG held in memory to a Format_RGB32 image: every colour type, bit depth and
// interlacing the PNG standard allows. Each pixel keeps its stored colour: alpha and tRNS are
// ignored, never composited; 16-bit channels are reduced to 8 bits. A palette PNG also keeps each
// pixel's number (1, 2 and 4-bit numbers unpacked to one byte each) and its palette; a number past
// the end of the palette shows black. Returns a null image for data libpng rejects (bad
// signature, CRC or stream errors, truncation) and for an image of more than maxPixels pixels,
// which is refused before any pixel memory is allocated. Ancillary chunks are skipped unread, so
// no chunk length a file claims is ever allocated.
DecodedPicture DecodePngPicture(const QByteArray &bytes, qint64 maxPixels);
DecodedPicture DecodePngPictureFile(const QString &path, qint64 maxPixels);

// The same decoding with the file's transparency kept, for pictures whose transparent pixels
// mean something: a Format_ARGB32 picture whose pixels carry the alpha channel, or the tRNS chunk
// of a picture without one (a palette PNG's alpha for its first entries, a grey or colour PNG's
// one transparent colour); opaque where the file gives neither. A palette PNG's numbers and table
// are exactly those above, the table opaque.
DecodedPicture DecodePngPictureWithAlphaFile(const QString &path, qint64 maxPixels);

// The picture alone, as above.
QImage DecodePng(const QByteArray &bytes, qint64 maxPixels);

// Decodes the file as above, reading it as the decoder goes (never the whole file at once); a null
// image when the file cannot be read.
QImage DecodePngFile(const QString &path, qint64 maxPixels);

// The palette of a PNG of colour type 3, read from its header chunks without decoding a pixel;
// nothing for any other PNG or for data libpng rejects before the image data.
std::optional<QList<QRgb>> ReadPngColourTable(QIODevice &device);
