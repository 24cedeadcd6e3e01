#pragma once
// The sizes that re-wrap the same entries into another width x height: the "Size (Keep Ratio):"
// list. Every size is at least 8 x 8 tiles, listed by ascending width.
#include "mapdata/MapSize.h"

#include <QString>
#include <optional>
#include <vector>

// Every W from 8 up that divides entryCount with a height entryCount / W of at least 8.
std::vector<MapSize> KeepRatioSizes(qint64 entryCount);
// The same for a buffer of byteLength bytes; a length that is not a whole number of entries (an
// odd length of 2-byte entries) has no size at all.
std::vector<MapSize> KeepRatioSizesForBytes(qint64 byteLength, int bytesPerEntry);

// The list item of a size: width, "x", height, in decimal ("30x20").
QString SizeItemText(MapSize size);
// An item's text split at its first "x"; nothing when either side is not a whole number.
std::optional<MapSize> ParseSizeItemText(const QString &text);
// The index of the size whose width is exactly targetWidth, or -1 when the list has none.
int FindSizeItemByWidth(const std::vector<MapSize> &sizes, int targetWidth);
