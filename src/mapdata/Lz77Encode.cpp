// Encoding an LZ77 stream: a bounded search for each block, and the stream's flag bytes.
#include "mapdata/Lz77.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr std::size_t kWindow = 4096;   // the farthest a block reaches back
constexpr std::size_t kNearest = 2;     // distance 1 is never written
constexpr std::size_t kShortest = 3;    // the shortest block
constexpr std::size_t kLongest = 18;    // the longest block
constexpr int kSteps = 256;             // earlier places looked at for one block, nearest first
constexpr int kHashBits = 14;

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// Chains of the earlier places that begin with the same three bytes (or, rarely, three others of
// the same hash), nearest first. Only the window's places are ever walked, so a ring of the window's
// size holds every link still needed: a place's link is overwritten only once the place is more
// than a window behind.
class MatchFinder {
public:
    MatchFinder(const std::uint8_t *data, std::size_t size) : data_(data), size_(size)
    {
        heads_.fill(-1);
    }

    // Enters every place before pos into the chains. The members are held in locals: a store
    // through the tables could otherwise change them for all the compiler knows, since the input is
    // read as bytes, and each would be loaded again after every store.
    void enterUpTo(std::size_t pos)
    {
        const std::uint8_t *const data = data_;
        const std::size_t last = std::min(pos, size_ < kShortest ? 0 : size_ - kShortest + 1);
        for (std::size_t place = entered_; place < last; ++place) {
            std::int32_t &head = heads_[hash(data + place)];
            links_[place % kWindow] = head;
            head = std::int32_t(place);
        }
        entered_ = std::max(entered_, pos);
    }

    // The longest block for pos, the nearest of equals; the places before pos must be entered.
    Match find(std::size_t pos) const
    {
        Match best;
        const std::size_t most = std::min(kLongest, size_ - pos);
        if (most < kShortest)
            return best;
        const std::uint8_t *const data = data_;
        const std::uint8_t *const here = data + pos;
        std::int32_t place = heads_[hash(here)];
        for (int step = 0; step < kSteps && place >= 0; ++step) {
            const std::size_t distance = pos - std::size_t(place);
            if (distance > kWindow)
                break;
            const std::uint8_t *const there = data + place;
            // The byte that would make it longer than the best is the likeliest to differ.
            if (distance >= kNearest && there[best.length] == here[best.length]) {
                std::size_t length = 0;
                while (length < most && there[length] == here[length])
                    ++length;
                if (length > best.length) {
                    best = {length, distance};
                    if (length == most)
                        break;
                }
            }
            place = links_[std::size_t(place) % kWindow];
        }
        if (best.length < kShortest)
            best = {};
        return best;
    }

private:
    static std::size_t hash(const std::uint8_t *at)
    {
        const std::uint32_t key = std::uint32_t(at[0]) << 16 | std::uint32_t(at[1]) << 8 | at[2];
        return (key * 0x9E3779B1u) >> (32 - kHashBits);
    }

    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t entered_ = 0;
    std::array<std::int32_t, std::size_t(1) << kHashBits> heads_;
    std::array<std::int32_t, kWindow> links_;
};

// Appends items behind flag bytes, eight to a flag byte, the unused bits left zero.
class StreamWriter {
public:
    explicit StreamWriter(std::size_t made)
    {
        out_.reserve(std::size_t(LongestLz77Stream(qint64(made))));
        for (const std::size_t byte : {std::size_t(kLz77Type), made, made >> 8, made >> 16})
            out_.push_back(std::uint8_t(byte));
    }

    void literal(std::uint8_t byte)
    {
        flag(false);
        out_.push_back(byte);
    }

    void block(const Match &match)
    {
        flag(true);
        const std::size_t distance = match.distance - 1;
        out_.push_back(std::uint8_t((match.length - kShortest) << 4 | distance >> 8));
        out_.push_back(std::uint8_t(distance));
    }

    ByteBuffer finish()
    {
        out_.resize((out_.size() + 3) / 4 * 4, 0);
        return std::move(out_);
    }

private:
    void flag(bool isBlock)
    {
        if (bit_ == 0) {
            flagAt_ = out_.size();
            out_.push_back(0);
            bit_ = 0x80;
        }
        if (isBlock)
            out_[flagAt_] |= bit_;
        bit_ >>= 1;
    }

    ByteBuffer out_;
    std::size_t flagAt_ = 0;
    std::uint8_t bit_ = 0;
};

} // namespace

ByteBuffer CompressLz77(const ByteBuffer &bytes)
{
    return CompressLz77(bytes.data(), bytes.size());
}

ByteBuffer CompressLz77(const std::uint8_t *data, std::size_t size)
{
    if (size > std::size_t(kLz77LongestMade))
        return {};
    // Both tables live on the heap: 80 kB is much for a stack.
    const auto finder = std::make_unique<MatchFinder>(data, size);
    StreamWriter writer(size);
    std::size_t pos = 0;
    Match match = finder->find(pos);
    while (pos < size) {
        if (match.length == 0) {
            writer.literal(data[pos++]);
            finder->enterUpTo(pos);
            match = finder->find(pos);
            continue;
        }
        // One place ahead: when a longer block starts there, a literal now and that block is the
        // shorter stream more often than not. The work stays within one search a byte, as for
        // literals alone: a block of 3 or more takes two, and a literal put first takes over the
        // search made for the place after it.
        if (match.length < kLongest) {
            finder->enterUpTo(pos + 1);
            const Match next = finder->find(pos + 1);
            if (next.length > match.length) {
                writer.literal(data[pos++]);
                match = next;
                continue;
            }
        }
        writer.block(match);
        pos += match.length;
        finder->enterUpTo(pos);
        match = finder->find(pos);
    }
    return writer.finish();
}
