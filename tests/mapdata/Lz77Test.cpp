// LZ77 streams: what the encoder writes decodes to its input and is clean; every accepted form of a
// hand-made stream and every refusal, with the offset it gives; the size against the reference.
#include "mapdata/Lz77.h"
#include "support/Lz77Inputs.h"
#include "support/Lz77Reference.h"
#include "support/Lz77Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

using testsupport::Lz77Item;
using testsupport::Lz77StreamFlaw;

namespace {

// Byte i is i % period, so the content repeats at that distance. With the default period, inputs
// of up to 256 bytes hold no value twice.
ByteBuffer Counting(std::size_t count, std::size_t period = 256)
{
    ByteBuffer bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(i % period);
    return bytes;
}

// Byte i is the low eight bits of scrambling i + seed, so neighbouring seeds use mostly the same
// arguments, one place along.
ByteBuffer Scrambled(std::size_t count, std::uint32_t seed)
{
    ByteBuffer bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = std::uint8_t(testsupport::Lz77Scramble(std::uint32_t(i) + seed));
    return bytes;
}

// Runs of 60 bytes repeating every 1 to 9 bytes, each run new, so that blocks copy from each of
// those distances.
ByteBuffer Periods()
{
    // The high four bits hold the period and the low four the place within it: period 3 gives 0x30
    // 0x31 0x32 0x30 and so on. No value occurs in two runs, so a match cannot reach back into an
    // earlier run.
    ByteBuffer bytes;
    for (std::size_t period = 1; period <= 9; ++period)
        for (std::size_t i = 0; i < 60; ++i)
            bytes.push_back(std::uint8_t(period * 16 + i % period));
    return bytes;
}

// Appends the first secondLength bytes of the input to itself, so each repeated byte lies exactly
// bytes.size() back. The second length must not exceed the first, or the copy would read past the
// end.
ByteBuffer Twice(const ByteBuffer &bytes, std::size_t secondLength)
{
    ByteBuffer out = bytes;
    out.insert(out.end(), bytes.begin(), bytes.begin() + std::ptrdiff_t(secondLength));
    return out;
}

// An input with bounds on how many of its bytes may come from blocks. Decoding back correctly
// would not show a missed match, since a stream of nothing but literals decodes too; the lower
// bound does.
struct RoundTrip {
    const char *name;
    ByteBuffer input;
    // The bytes the blocks make, between these two: the matches the encoder must find, and those
    // it must not take.
    std::size_t fewestBlockBytes, mostBlockBytes;
};

TEST(Lz77Encode, RoundTripsCleanly)
{
    // Larger than any input in the table, so as an upper bound it excludes nothing.
    constexpr std::size_t kAny = 1 << 20;
    // The bounds follow from blocks of 3 to 18 bytes at distances 2 to 4096. Of 8192 equal bytes
    // two must be literals, which leaves 8190. A repeat of 19 is a block of 18 and one byte, too
    // short for a block. The extra 64 on scrambled inputs leaves room for chance matches.
    const RoundTrip cases[] = {
        {"empty", {}, 0, 0},
        {"one byte", {7}, 0, 0},
        {"two bytes", {7, 7}, 0, 0},
        {"three equal bytes: only distance 1 would do", {7, 7, 7}, 0, 0},
        {"four equal bytes: two left at distance 2", {7, 7, 7, 7}, 0, 0},
        {"five equal bytes: a block of 3 at distance 2", {7, 7, 7, 7, 7}, 3, 3},
        {"8192 equal bytes", ByteBuffer(8192, 0xA5), 8190, 8190},
        {"two alternating", Counting(8192, 2), 8190, 8190},
        {"a repeat 4096 back", Twice(Scrambled(4096, 1), 4096), 4096, 4096 + 64},
        {"a repeat 4097 back, out of reach", Twice(Scrambled(4097, 2), 4096), 0, 64},
        {"a match of 3", Twice(Counting(16), 3), 3, 3},
        {"a match of 18", Twice(Counting(32), 18), 18, 18},
        {"a match of 19: a block of 18 and a literal", Twice(Counting(32), 19), 18, 18},
        {"periods of 1 to 9 bytes", Periods(), 400, 540},
        {"random bytes", Scrambled(8192, 3), 0, kAny},
        {"an odd 8-bit map length", Twice(Scrambled(2048, 4), 2047), 2047, 2047 + 64},
    };
    for (const RoundTrip &c : cases) {
        SCOPED_TRACE(c.name);
        const ByteBuffer stream = CompressLz77(c.input);
        std::vector<Lz77Item> items;
        // An empty string means that no flaw was found. The same call fills the items from which
        // the block bytes are summed below.
        EXPECT_EQ(Lz77StreamFlaw(stream, &items), "");
        EXPECT_LE(qint64(stream.size()), LongestLz77Stream(qint64(c.input.size())));
        // Literals add nothing to the sum, so it is the number of output bytes the blocks account
        // for.
        const std::size_t blockBytes = std::accumulate(items.begin(), items.end(), std::size_t(0),
            [](std::size_t sum, const Lz77Item &item) { return sum + (item.block ? item.length : 0); });
        EXPECT_GE(blockBytes, c.fewestBlockBytes);
        EXPECT_LE(blockBytes, c.mostBlockBytes);

        // The limit is exactly the input's length, so a header that declares even one byte more
        // would be refused.
        const Lz77Decoded decoded = DecompressLz77(stream, qint64(c.input.size()));
        EXPECT_EQ(decoded.fault, Lz77Fault::None);
        EXPECT_EQ(decoded.bytes, c.input);
    }
    // More than a header can give.
    EXPECT_TRUE(CompressLz77(ByteBuffer(std::size_t(kLz77LongestMade) + 1)).empty());
}

TEST(Lz77Encode, LongestStreamOfALimit)
{
    // The figure is 4 header bytes, one byte per literal and a flag byte for every eight or part
    // of eight, rounded up to a multiple of 4. For 9 bytes that is 4 + 9 + 2 = 15, so 16; for 12
    // it is 4 + 12 + 2 = 18, so 20.
    const std::pair<qint64, qint64> cases[] = {{0, 4}, {1, 8}, {8, 16}, {9, 16}, {12, 20},
                                               {4096, 4612}, {8192, 9220}};
    for (const auto &[limit, longest] : cases)
        EXPECT_EQ(LongestLz77Stream(limit), longest) << limit;
}

// A stream written byte by byte with the outcome it must have. The offset is compared only when a
// fault is expected, and the bytes made only when none is.
struct HandStream {
    const char *name;
    ByteBuffer stream;
    qint64 limit;
    Lz77Fault fault;
    qint64 offset;   // where a refusal lies
    ByteBuffer made; // what an accepted stream makes
};

TEST(Lz77Decode, HandMadeStreams)
{
    using F = Lz77Fault;
    // Header, flag byte and eight literals take 13 bytes; three of padding bring it to 16, the
    // longest stream allowed for a limit of 8. One more byte tips it into TooLong.
    const ByteBuffer eight = {0x10, 8, 0, 0, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0}; // 16 bytes
    ByteBuffer eightAndOne = eight;
    eightAndOne.push_back(0);
    // Flag bits are read from the highest down, and a set bit marks a block. A block's first four
    // bits are its length less 3, the other twelve its distance less 1. So in the overlapping case
    // 0x20 makes the third item a block, and 0x30 0x01 copies 6 bytes from 2 back, reading bytes
    // that the same block has just made.
    const HandStream cases[] = {
        {"literals", {0x10, 3, 0, 0, 0x00, 'a', 'b', 'c'}, 8, F::None, 0, {'a', 'b', 'c'}},
        {"an empty map", {0x10, 0, 0, 0}, 8, F::None, 0, {}},
        {"a second flag byte", {0x10, 9, 0, 0, 0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x00, 9}, 9, F::None, 0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"overlapping", {0x10, 8, 0, 0, 0x20, 'a', 'b', 0x30, 0x01}, 8, F::None, 0,
         {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'}},
        {"distance 1", {0x10, 5, 0, 0, 0x40, 'z', 0x10, 0x00}, 8, F::None, 0, {'z', 'z', 'z', 'z', 'z'}},
        {"a last block cut", {0x10, 5, 0, 0, 0x20, 'a', 'b', 0xF0, 0x01}, 8, F::None, 0,
         {'a', 'b', 'a', 'b', 'a'}},
        {"trailing bytes and flag bits ignored", {0x10, 2, 0, 0, 0x3F, 'x', 'y', 0xFF, 0xFF, 0xFF}, 8,
         F::None, 0, {'x', 'y'}},
        {"a block 4096 back", [] {
             ByteBuffer s = {0x10, 0x03, 0x10, 0}; // 4099 bytes: 4096 literals, then a block
             for (int i = 0; i < 4096; ++i) {
                 // Every group of eight literals needs its own flag byte in front, here with no
                 // block bit set.
                 if (i % 8 == 0)
                     s.push_back(0);
                 s.push_back(std::uint8_t(i * 7));
             }
             // The 4096 literals fill their last group exactly, so a new flag byte is due. 0x80
             // marks its first item as a block, and 0x0F 0xFF is length 0 + 3 at distance 4095 +
             // 1, the farthest that twelve bits can give.
             s.insert(s.end(), {0x80, 0x0F, 0xFF});
             return s;
         }(), 4099, F::None, 0, [] {
             ByteBuffer made(4099);
             // The index wraps at 4096, so the last three bytes repeat the first three: 0, 7 and
             // 14.
             for (int i = 0; i < 4099; ++i)
                 made[std::size_t(i)] = std::uint8_t(i % 4096 * 7);
             return made;
         }()},
        {"the longest stream of the limit", eight, 8, F::None, 0, {1, 2, 3, 4, 5, 6, 7, 8}},

        {"one byte past the longest stream", eightAndOne, 8, F::TooLong, 16, {}},
        {"no header", {}, 8, F::TooShort, 0, {}},
        {"a header cut", {0x10, 0, 0}, 8, F::TooShort, 3, {}},
        {"run-length", {0x30, 3, 0, 0, 0x00, 1, 2, 3}, 8, F::NotLz77, 0, {}},
        {"another type", {0x11, 3, 0, 0, 0x00, 1, 2, 3}, 8, F::NotLz77, 0, {}},
        {"a header over the limit", {0x10, 9, 0, 0, 0x00}, 8, F::OverLimit, 1, {}},
        {"a header far over the limit", {0x10, 0xFF, 0xFF, 0xFF}, 8192, F::OverLimit, 1, {}},
        {"a header at the limit, then the end", {0x10, 0x00, 0x20, 0, 0x00, 1}, 8192, F::StreamEnds, 6, {}},
        {"no flag byte", {0x10, 3, 0, 0}, 8, F::StreamEnds, 4, {}},
        {"a literal missing", {0x10, 3, 0, 0, 0x00, 'a', 'b'}, 8, F::StreamEnds, 7, {}},
        {"a second flag byte missing", {0x10, 9, 0, 0, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}, 9, F::StreamEnds, 13, {}},
        {"a block cut by the end", {0x10, 5, 0, 0, 0x40, 'a', 0x10}, 8, F::StreamEnds, 6, {}},
        {"a block first", {0x10, 3, 0, 0, 0x80, 0x00, 0x00}, 8, F::BeforeStart, 5, {}},
        {"a block one byte too far back", {0x10, 6, 0, 0, 0x20, 'a', 'b', 0x00, 0x02}, 8, F::BeforeStart, 7, {}},
    };
    for (const HandStream &c : cases) {
        SCOPED_TRACE(c.name);
        const Lz77Decoded decoded = DecompressLz77(c.stream, c.limit);
        EXPECT_EQ(decoded.fault, c.fault);
        // The stream's length is reported for refusals as well as for accepted streams.
        EXPECT_EQ(decoded.streamLength, qint64(c.stream.size()));
        if (c.fault == F::None)
            EXPECT_EQ(decoded.bytes, c.made);
        else {
            // For a block cut by the end this is where the block starts, offset 6 in that 7-byte
            // stream, while a wholly missing item is reported at the end of the stream. A refusal
            // also hands out no partly decoded bytes.
            EXPECT_EQ(decoded.offset, c.offset);
            EXPECT_TRUE(decoded.bytes.empty());
        }
    }
}

// Over the benchmark's inputs, the encoder's streams within 1% in total of the reference's, and
// both decoding to the input.
TEST(Lz77Encode, WithinOnePercentOfTheReference)
{
    // Only the totals are compared, so a single input may come out more than 1% longer if others
    // make up for it.
    std::size_t ours = 0, reference = 0;
    for (const testsupport::Lz77Input &input : testsupport::Lz77Inputs()) {
        SCOPED_TRACE(input.name);
        const ByteBuffer ourStream = CompressLz77(input.bytes);
        const ByteBuffer referenceStream = testsupport::ReferenceLz77(input.bytes);
        EXPECT_EQ(Lz77StreamFlaw(ourStream), "");
        EXPECT_EQ(Lz77StreamFlaw(referenceStream), "");
        for (const ByteBuffer *stream : {&ourStream, &referenceStream})
            EXPECT_EQ(DecompressLz77(*stream, 8192).bytes, input.bytes);
        ours += ourStream.size();
        reference += referenceStream.size();
    }
    // Multiplying both sides keeps the comparison in whole numbers: against 1000 reference bytes,
    // up to 1010 pass.
    EXPECT_LE(ours * 100, reference * 101) << ours << " bytes against " << reference;
}

} // namespace
