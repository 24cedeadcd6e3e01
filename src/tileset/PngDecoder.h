#pragma once
// Decoding PNG tile set images with libpng.
#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a whole PNG held in memory to a Format_RGB32 image: every colour type, bit depth and
// interlacing the PNG standard allows. Each pixel keeps its stored colour: alpha and tRNS are
// ignored, never composited; 16-bit channels are reduced to 8 bits. Returns a null image for data
// libpng rejects (bad signature, CRC or stream errors, truncation) and for an image of more than
// maxPixels pixels, which is refused before any pixel memory is allocated. Ancillary chunks are
// skipped unread, so no chunk length a file claims is ever allocated.
QImage DecodePng(const QByteArray &bytes, qint64 maxPixels);

// Decodes the file as above, reading it as the decoder goes (never the whole file at once); a null
// image when the file cannot be read.
QImage DecodePngFile(const QString &path, qint64 maxPixels);
