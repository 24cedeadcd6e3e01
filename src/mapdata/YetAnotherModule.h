#pragma once
// Byte buffer helpers: opening and closing gaps (the map resize adds and removes entries with
// these), shifting a whole map by one cell with wrap-around, reading and writing whole files of
// bytes (the raw map and Sphere files go through these, so file access stays in one place), and
// the colour blend of the palette map overlay.
#include "mapdata/ByteBuffer.h"

#include <QImage>
#include <QRgb>
#include <QString>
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

// How a file helper failed. The reason is the system's own wording where the system gave one, so a
// message can name the file and say why.
enum class FileFault { None, NotARegularFile, CannotOpen, CannotRead, CannotWrite };

struct FileStatus {
    FileFault fault = FileFault::None;
    QString reason;

    bool ok() const { return fault == FileFault::None; }
};

namespace YetAnotherModule {

// Puts count zero bytes in at offset. When offset + count reaches the second-last byte or beyond,
// the zeros are appended at the end instead: the map resize relies on exactly this rule.
void InsertBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);
// Takes count bytes out at offset. When offset + count reaches the second-last byte or beyond, the
// last count bytes are removed instead (same end rule as InsertBytes).
void DeleteBytes(ByteBuffer &buffer, std::int32_t offset, std::int32_t count);

// Direction codes of the shift; the shift buttons and menu entries are indexed by these.
enum ShiftDirection : int { ShiftUp = 0, ShiftDown = 1, ShiftRight = 2, ShiftLeft = 3 };

// Moves every entry of a width x height map one cell in the direction, in place; the row or
// column pushed over the edge comes back in on the opposite side. bitsPerPixel is 4 (2-byte
// entries, which move whole) or 8 (1-byte entries). Only the first width x height entries are
// touched. An unknown direction or bit depth, a size below 1 x 1, or a buffer shorter than the
// map changes nothing.
void ShiftMapData(ByteBuffer &buffer, int direction, int width, int height, int bitsPerPixel);

// Replaces buffer with bytes of the file from offset start: count 0 reads to the end of the file,
// a positive count gives exactly count bytes, those past the end of the file being 0. Anything
// but a regular file (a folder, a device, a pipe) is refused before it is opened, so a read can
// neither block nor run on for ever. On any failure the buffer is left as it was. Callers that
// read a whole file check its length first.
FileStatus ReadFileBytes(const QString &path, ByteBuffer &buffer, qint64 start = 0,
                         qint64 count = 0);
// Makes the file hold exactly the buffer's bytes. The bytes go to a temporary file beside it that
// replaces the old one only once complete, so a failed write leaves the old file as it was. A
// target that exists but is not a regular file is refused untouched.
FileStatus WriteFileBytes(const QString &path, const ByteBuffer &buffer);
// Whether another program holds the file: on Windows an exclusive open fails with a sharing
// violation; elsewhere another open of the file holds a flock or fcntl lock on it. A file that
// does not exist or cannot be opened is not in use.
bool IsFileInUse(const QString &path);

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
