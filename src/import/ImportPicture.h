#pragma once
// A picture to import: its pixels with their alpha, and an indexed picture's colour numbers.
#include "tileset/ColourNumbers.h"

#include <QImage>

// The largest picture: as many tiles as the longest raw map has entries (512 x 512 pixels).
constexpr int kMaxPictureTiles = 4096;
// The shortest side, so that the map reopens at the picture's own size: 8 cells.
constexpr int kMinPictureSide = 64;

struct ImportPicture {
    // Format_ARGB32 (or Format_RGB32, which is opaque); sides multiples of 8.
    QImage pixels;
    // The numbers of an indexed picture, the size of pixels; empty otherwise.
    ColourNumbers numbers;

    bool isIndexed() const { return !numbers.isEmpty() && numbers.numbers.size() == pixels.size(); }
    int tilesAcross() const { return pixels.width() / 8; }
    int tilesDown() const { return pixels.height() / 8; }
};

// Whether a picture of width x height pixels may be imported: sides multiples of 8, at least 64,
// and at most kMaxPictureTiles tiles.
enum class PictureSizeCheck { Ok, BadSize, TooManyTiles };
PictureSizeCheck CheckPictureSize(qint64 width, qint64 height);
