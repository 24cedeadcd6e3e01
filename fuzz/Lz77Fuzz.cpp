// Decoding an LZ77 stream from any bytes, for any of the limits the editor reads with. The checks
// on the stream as a whole must refuse exactly what they are for, nothing may be allocated past
// the limit, and a refusal's offset must lie within the stream. What is accepted is as long as its
// header says; encoded again, it makes a clean stream that decodes to the same bytes. The input's
// own bytes go through the encoder and back as well.
#include "FuzzSupport.h"

#include "mapdata/Lz77.h"
#include "support/Lz77Inputs.h"
#include "support/Lz77Reference.h"
#include "support/Lz77Streams.h"

#include <cstdint>

using testsupport::Lz77StreamFlaw;

namespace {

// The input: one byte choosing the limit (its low 3 bits), then the stream. A 16-bit map, an 8-bit
// map, 1024 4-bit tiles, 256 8-bit tiles, and small limits where every check is close at hand.
constexpr qint64 kLimits[8] = {8192, 4096, 32768, 16384, 64, 0, 1, 100};

void CheckEncoded(const ByteBuffer &bytes, qint64 limit)
{
    const ByteBuffer stream = CompressLz77(bytes);
    FUZZ_REQUIRE(Lz77StreamFlaw(stream).empty());
    FUZZ_REQUIRE(qint64(stream.size()) <= LongestLz77Stream(qint64(bytes.size())));
    const Lz77Decoded back = DecompressLz77(stream, limit);
    FUZZ_REQUIRE(back.ok());
    FUZZ_REQUIRE(back.bytes == bytes);
}

QByteArray Seed(std::uint8_t limitByte, const ByteBuffer &stream)
{
    QByteArray bytes(1, char(limitByte));
    bytes.append(reinterpret_cast<const char *>(stream.data()), qsizetype(stream.size()));
    return bytes;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    // The benchmark's inputs as both encoders write them, for a 16-bit map.
    for (const testsupport::Lz77Input &input : testsupport::Lz77Inputs()) {
        seeds.add(QString::fromStdString("ours-" + input.name), Seed(0, CompressLz77(input.bytes)));
        seeds.add(QString::fromStdString("reference-" + input.name),
                  Seed(0, testsupport::ReferenceLz77(input.bytes)));
    }
    // Small streams for the small limits: literals, an overlapping block, distance 1, a cut block.
    seeds.add("literals", Seed(4, {0x10, 3, 0, 0, 0x00, 'a', 'b', 'c'}));
    seeds.add("overlap", Seed(7, {0x10, 8, 0, 0, 0x20, 'a', 'b', 0x30, 0x01}));
    seeds.add("distance-1", Seed(7, {0x10, 5, 0, 0, 0x40, 'z', 0x10, 0x00}));
    seeds.add("cut-block", Seed(4, {0x10, 5, 0, 0, 0x20, 'a', 'b', 0xF0, 0x01}));
    seeds.add("run-length", Seed(4, {0x30, 3, 0, 0, 0x00, 1, 2, 3}));
    seeds.add("empty", Seed(5, {0x10, 0, 0, 0}));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 limit = kLimits[data[0] & 7];
    const std::uint8_t *const stream = data + 1;
    const qint64 length = qint64(size) - 1;

    Lz77Decoded decoded;
    size_t largest = 0;
    {
        const LargestAllocation watch;
        decoded = DecompressLz77(stream, size_t(length), limit);
        largest = watch.bytes();
    }
    FUZZ_REQUIRE(largest <= size_t(limit));
    FUZZ_REQUIRE(decoded.streamLength == length);
    FUZZ_REQUIRE(decoded.ok() == Lz77RefusalReason(decoded).isEmpty());

    // The checks on the whole stream, in their order.
    const qint64 longest = (4 + limit + (limit + 7) / 8 + 3) / 4 * 4;
    const qint64 header = length >= 4 ? qint64(stream[1] | stream[2] << 8 | stream[3] << 16) : -1;
    Lz77Fault whole = Lz77Fault::None;
    if (length > longest)
        whole = Lz77Fault::TooLong;
    else if (length < 4)
        whole = Lz77Fault::TooShort;
    else if (stream[0] != 0x10)
        whole = Lz77Fault::NotLz77;
    else if (header > limit)
        whole = Lz77Fault::OverLimit;
    if (whole != Lz77Fault::None)
        FUZZ_REQUIRE(decoded.fault == whole);
    else
        FUZZ_REQUIRE(decoded.fault == Lz77Fault::None || decoded.fault == Lz77Fault::StreamEnds
                     || decoded.fault == Lz77Fault::BeforeStart);

    if (!decoded.ok()) {
        FUZZ_REQUIRE(decoded.bytes.empty());
        if (decoded.fault == Lz77Fault::StreamEnds)
            FUZZ_REQUIRE(decoded.offset >= 4 && decoded.offset <= length && decoded.made < header);
        if (decoded.fault == Lz77Fault::BeforeStart)
            FUZZ_REQUIRE(decoded.offset >= 5 && decoded.offset + 2 <= length
                         && decoded.distance > decoded.made && decoded.made < header);
    } else {
        FUZZ_REQUIRE(qint64(decoded.bytes.size()) == header);
        CheckEncoded(decoded.bytes, limit);
    }
    CheckEncoded(ByteBuffer(stream, stream + length), kLz77LongestMade);
    return 0;
}
