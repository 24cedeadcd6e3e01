#pragma once
// Raw map files: the bare entries as the console reads them, without header or size. Which
// lengths a mode takes, and reading a file into a map buffer with every check done first.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"
#include "mapdata/Lz77.h"
#include "mapdata/MapSize.h"
#include "mapdata/YetAnotherModule.h"

#include <QString>

struct RawMapLengthLimits {
    qint64 shortest; // bytes, included
    qint64 longest;  // bytes, included
};

// 16-bit entries (4BPP, 8BPP Text): 128 to 8192 bytes; 8BPP: 64 to 4096 bytes. All are 64 to
// 4096 entries.
RawMapLengthLimits RawMapLengthLimitsFor(ColourMode mode);

enum class RawMapVerdict {
    Accepted,
    OutsideLengthLimits, // too short or too long for the mode
    NoSizeFits,          // within the limits, but no width x height of at least 8 x 8 holds it
    Unreadable,          // the file could not be opened or read
    StreamRefused,       // a compressed map whose LZ77 stream is not one (see ReadMapFile)
};

struct RawMapCheck {
    RawMapVerdict verdict = RawMapVerdict::Accepted;
    MapSize firstSize; // the first size of the keep-ratio list; set only when accepted
};

// The checks a raw map passes before it may replace the map: the mode's length limits first,
// then that the size list has at least one size for it (so the buffer always has a shape).
RawMapCheck CheckRawMapLength(qint64 length, ColourMode mode);
// Whether a map of length bytes, written as a raw file, passes those same checks when it is
// opened again in the mode: the window asks before such a save, the Sphere import refuses one.
bool RawMapOpensAgain(qint64 length, ColourMode mode);

struct RawMapRead {
    RawMapVerdict verdict = RawMapVerdict::Accepted;
    MapSize firstSize;  // set only when accepted
    ByteBuffer bytes;   // the map's bytes; empty unless accepted
    FileStatus file;    // why the file could not be read, for Unreadable
    // The length the checks were made on: the file's, or what a compressed map's stream makes (its
    // header's length where that is over the limit). Unset (0) for Unreadable and StreamRefused.
    qint64 length = 0;
    bool compressed = false; // read through an LZ77 stream
    Lz77Decoded stream;      // why the stream was refused, for StreamRefused; its bytes are not kept
};

// Checks the file's length before reading a byte of it, reads it whole, and checks the bytes
// read again, in case the file changed in between.
// The file is read raw whatever its name; ReadMapFile tells a compressed one by its name.
RawMapRead ReadRawMapFile(const QString &path, ColourMode mode);
