// Decoding an LZ77 stream, every length checked before the bytes it counts are touched.
#include "mapdata/Lz77.h"

#include <algorithm>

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
            // Byte by byte, front to back: a block may copy what it is making.
            const std::uint8_t *from = made - distance;
            std::uint8_t *const stop = made + std::min<std::size_t>(length, std::size_t(end - made));
            while (made < stop)
                *made++ = *from++;
        }
    }
    result.made = result.headerLength;
    result.bytes.swap(out);
    return result;
}
