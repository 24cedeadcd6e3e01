#pragma once
// The BIOS's LZ77 format (type 0x10), as the console's games keep their maps and tiles:
//
//   - a 4-byte header: byte 0 is 0x10, bytes 1 to 3 the length made, little-endian;
//   - then a flag byte before each eight items, read from bit 7: a 0 bit is one literal byte, a 1
//     bit a 2-byte block copying (high nibble + 3) bytes from ((low nibble << 8 | next byte) + 1)
//     bytes back, overlapping what it makes if it likes.
//
// Reading stops once the header's length is made: later bytes are ignored, and a last block
// running past the length is cut. Writing makes no block of distance 1 (the BIOS's routine for
// video memory writes 16 bits at a time and would read a byte it has not written yet), leaves the
// unused flag bits zero and pads the stream with zeros to a multiple of 4 bytes.
#include "mapdata/ByteBuffer.h"
#include "mapdata/YetAnotherModule.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

inline constexpr std::uint8_t kLz77Type = 0x10;
// The BIOS's other compression, run-length, which is not read: a stream of it is refused by name.
inline constexpr std::uint8_t kRunLengthType = 0x30;
inline constexpr int kLz77HeaderBytes = 4;
// The most a header can give: 3 bytes of length.
inline constexpr qint64 kLz77LongestMade = 0xFFFFFF;

// Why a stream is refused. Every check on the file as a whole comes before a byte is decoded.
enum class Lz77Fault {
    None,
    TooLong,        // longer than the longest stream that makes the limit
    TooShort,       // shorter than the header
    NotLz77,        // byte 0 is not 0x10 (0x30 is run-length)
    OverLimit,      // the header gives more bytes than the limit
    StreamEnds,     // the bytes end before the header's length is made
    BeforeStart,    // a block reaches back before the first byte made
    Unreadable,     // the file could not be opened or read (the file reader only)
};

struct Lz77Decoded {
    Lz77Fault fault = Lz77Fault::None;
    // Where the fault lies, counted from 0: the item read (a block's first byte) for StreamEnds and
    // BeforeStart, the stream's length where the header is missing bytes (TooShort), 0 for NotLz77,
    // 1 for OverLimit (the length field), the longest stream's length for TooLong.
    qint64 offset = 0;
    qint64 streamLength = 0; // bytes of the stream (the file's length)
    qint64 limit = 0;        // the most the caller takes
    qint64 headerLength = 0; // what the header gives, once read
    qint64 made = 0;         // bytes made when the fault was found
    int distance = 0;        // how far back the block at fault reaches (BeforeStart)
    std::uint8_t type = 0;   // byte 0 (NotLz77)
    FileStatus file;         // why the file could not be read (Unreadable)
    ByteBuffer bytes;        // what the stream makes; empty unless accepted

    bool ok() const { return fault == Lz77Fault::None; }
};

// The longest stream that makes at most limit bytes: the header, every byte a literal, a flag byte
// for each eight, up to a multiple of 4. 9220 bytes for the 8192 of a 16-bit map.
qint64 LongestLz77Stream(qint64 limit);

// The checks on a stream's length alone, before a byte of it is read: TooLong, TooShort or None.
Lz77Decoded CheckLz77Length(qint64 length, qint64 limit);

// Decodes a whole stream that may make at most limit bytes. Its length is checked against the
// longest stream first, then the header; the header's length is checked against the limit before
// anything is allocated. A header length of 0 makes an empty buffer.
Lz77Decoded DecompressLz77(const std::uint8_t *data, std::size_t size, qint64 limit);
Lz77Decoded DecompressLz77(const ByteBuffer &stream, qint64 limit);

// The stream of the bytes: blocks found greedily, one place ahead looked at before each is taken
// (a longer block there goes first, after a literal); no block of distance 1. Each block is the
// nearest of the longest among at most 256 earlier places that begin with the same three bytes,
// so the work per byte is bounded. Empty for more bytes than a header can give.
ByteBuffer CompressLz77(const std::uint8_t *data, std::size_t size);
ByteBuffer CompressLz77(const ByteBuffer &bytes);

// Reads and decodes a whole file: its length is checked before a byte of it is read, then checked
// again on the bytes read, in case the file changed in between. The offsets are the file's.
Lz77Decoded ReadLz77File(const QString &path, qint64 limit);

// Why the stream is refused, in one sentence, with the offset and the lengths it needs; for a
// reader that names the file itself. Empty for a stream taken.
QString Lz77RefusalReason(const Lz77Decoded &decoded);
// The same, naming the file first: the text a message shows.
QString Lz77RefusalText(const Lz77Decoded &decoded, const QString &path);
