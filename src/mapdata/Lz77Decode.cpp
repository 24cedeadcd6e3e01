// Decoding an LZ77 stream, every length checked before the bytes it counts are touched.
#include "mapdata/Lz77.h"

#include <algorithm>
#include <cstring>

namespace {

// The most a block's copy writes: its 18 bytes, up to 7 more of a last chunk, and up to 7 made one
// at a time before it.
constexpr std::size_t kRoom = 32;

// Byte by byte, front to back, as the console does it: a block may copy what it is making.
void CopyBlockAtEnd(std::uint8_t *to, std::size_t length, std::size_t distance)
{
    const std::uint8_t *const from = to - distance;
    for (std::size_t i = 0; i < length; ++i)
        to[i] = from[i];
}

// The same in chunks of 8 bytes, with kRoom bytes to spare after to: what a chunk writes past the
// block is made again by the items after it. A byte-wide copy would wait on every byte it has just
// written when the block overlaps itself. Below 8 bytes back, the block repeats every distance
// bytes, so once its first (back - distance) bytes are made one by one it is equally a copy from
// back bytes back, the first multiple of distance of at least 8.
void CopyBlock(std::uint8_t *to, std::size_t length, std::size_t distance)
{
    std::size_t done = 0;
    std::size_t back = distance;
    if (distance < 8) {
        back = (8 + distance - 1) / distance * distance;
        const std::uint8_t *const from = to - distance;
        for (; done < back - distance; ++done)
            to[done] = from[done];
    }
    for (; done < length; done += 8)
        std::memcpy(to + done, to + done - back, 8);
}

} // namespace

qint64 LongestLz77Stream(qint64 limit)
{
    const qint64 longest = kLz77HeaderBytes + limit + (limit + 7) / 8;
    return (longest + 3) / 4 * 4;
}

Lz77Decoded CheckLz77Length(qint64 length, qint64 limit)
{
    Lz77Decoded result;
    result.streamLength = length;
    result.limit = limit;
    const qint64 longest = LongestLz77Stream(limit);
    if (length > longest) {
        result.fault = Lz77Fault::TooLong;
        result.offset = longest;
    } else if (length < kLz77HeaderBytes) {
        result.fault = Lz77Fault::TooShort;
        result.offset = length;
    }
    return result;
}

Lz77Decoded DecompressLz77(const ByteBuffer &stream, qint64 limit)
{
    return DecompressLz77(stream.data(), stream.size(), limit);
}

Lz77Decoded DecompressLz77(const std::uint8_t *data, std::size_t size, qint64 limit)
{
    Lz77Decoded result = CheckLz77Length(qint64(size), limit);
    if (!result.ok())
        return result;
    const auto refuse = [&result](Lz77Fault fault, qint64 offset) {
        result.fault = fault;
        result.offset = offset;
        return result;
    };

    result.type = data[0];
    if (data[0] != kLz77Type)
        return refuse(Lz77Fault::NotLz77, 0);
    result.headerLength = qint64(data[1]) | qint64(data[2]) << 8 | qint64(data[3]) << 16;
    if (result.headerLength > limit)
        return refuse(Lz77Fault::OverLimit, 1);

    // The output is written through a pointer, its length known: a push per byte would cost a
    // capacity check on every one.
    ByteBuffer out(std::size_t(result.headerLength));
    std::uint8_t *const start = out.data();
    std::uint8_t *made = start;
    std::uint8_t *const end = start + out.size();
    std::size_t at = kLz77HeaderBytes;
    const auto ends = [&](std::size_t item) {
        result.made = made - start;
        return refuse(Lz77Fault::StreamEnds, qint64(item));
    };

    while (made < end) {
        if (at >= size)
            return ends(at);
        unsigned flags = data[at++];
        for (int item = 0; item < 8 && made < end; ++item, flags <<= 1) {
            if (!(flags & 0x80)) {
                if (at >= size)
                    return ends(at);
                *made++ = data[at++];
                continue;
            }
            if (at + 1 >= size)
                return ends(at);
            const std::size_t length = (data[at] >> 4) + 3;
            const std::size_t distance = (std::size_t(data[at] & 0x0F) << 8 | data[at + 1]) + 1;
            if (distance > std::size_t(made - start)) {
                result.made = made - start;
                result.distance = int(distance);
                return refuse(Lz77Fault::BeforeStart, qint64(at));
            }
            at += 2;
            if (std::size_t(end - made) >= kRoom)
                CopyBlock(made, length, distance);
            else
                CopyBlockAtEnd(made, std::min<std::size_t>(length, std::size_t(end - made)), distance);
            made += std::min<std::size_t>(length, std::size_t(end - made));
        }
    }
    result.made = result.headerLength;
    result.bytes.swap(out);
    return result;
}
