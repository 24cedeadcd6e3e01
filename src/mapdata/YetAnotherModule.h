#pragma once
// Opening and closing gaps in a byte buffer (the map resize adds and removes entries with these),
// and the colour blend of the palette map overlay.
#include "mapdata/ByteBuffer.h"

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <stdexcept>

// Raised for an offset before the start of the buffer, or a delete that would leave it empty;
// the buffer is unchanged when it is raised. Its number is the one the console tools report for
// a subscript out of range.
class SubscriptOutOfRange : public std::out_of_range {
public:
    SubscriptOutOfRange() : std::out_of_range("Subscript out of range") {}
    static constexpr int errorNumber = 9;
};

namespace YetAnotherModule {

// Puts count zero bytes in at offset. When offset + count reaches the second-last byte or beyond,
// the zeros are appended at the end instead: the map resize relies on exactly this rule.
void InsertBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);
// Takes count bytes out at offset. When offset + count reaches the second-last byte or beyond, the
// last count bytes are removed instead (same end rule as InsertBytes).
void DeleteBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);

// Mixes a and b channel by channel: (a * weight + b * (255 - weight) + 127) div 255, the exact
// quotient rounded to the nearest integer. Only the weight's low byte counts (weight mod 256), so
// 0 gives b and 255 gives a. Alpha is ignored; the result has alpha 0xFF.
QRgb BlendColour(QRgb a, QRgb b, int weight);

// For every pixel (dx, dy) of a size x size square, target (targetX + dx, targetY + dy) becomes
// BlendColour(swatch (swatchX + dx, swatchY + dy), tile (tileX + dx, tileY + dy), weight): the
// swatch is the colour that gets the weight. A pixel is written only where all three lie inside
// their images. The sources are read as they were before the call, even when one of them is the
// target. A target that is not a 32-bit image is converted to Format_RGB32 first.
void BlendRect(QImage &target, int targetX, int targetY, int size, const QImage &tileSource,
               int tileX, int tileY, const QImage &swatchSource, int swatchX, int swatchY,
               int weight);

} // namespace YetAnotherModule
