#pragma once
// An index from hashes to items the caller keeps: open addressing with linear probing, sized once
// for the most items it will hold, so it never grows. Each slot keeps the hash's top half, so
// items are compared only where their hashes agree.
#include <cstddef>
#include <cstdint>
#include <vector>

class HashIndex {
public:
    // Room for maxItems items with the table at most half full.
    explicit HashIndex(std::size_t maxItems)
    {
        std::size_t size = 16;
        while (size < 2 * maxItems)
            size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
    }

    // The item with this hash that same(item) accepts; -1 for none.
    template <class Same>
    int find(std::uint64_t hash, Same same) const
    {
        const std::uint32_t check = std::uint32_t(hash >> 32);
        for (std::size_t i = std::size_t(hash) & mask_;; i = (i + 1) & mask_) {
            const Slot &slot = slots_[i];
            if (slot.item < 0)
                return -1;
            if (slot.check == check && same(slot.item))
                return slot.item;
        }
    }

    // Adds an item that find does not hold.
    void insert(std::uint64_t hash, int item)
    {
        std::size_t i = std::size_t(hash) & mask_;
        while (slots_[i].item >= 0)
            i = (i + 1) & mask_;
        slots_[i] = {std::uint32_t(hash >> 32), item};
    }

private:
    struct Slot {
        std::uint32_t check = 0;
        std::int32_t item = -1;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Mixes words into a hash whose low and high halves both depend on every bit. Each word is mixed
// on its own, so the words' multiplications run side by side instead of one after another.
inline std::uint64_t HashWords(const std::uint64_t *words, std::size_t count)
{
    std::uint64_t h = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t w = (words[i] + 0x9E3779B97F4A7C15u * (i + 1)) * 0xBF58476D1CE4E5B9u;
        h += w ^ (w >> 31);
    }
    h *= 0x94D049BB133111EBu;
    return h ^ (h >> 29);
}
