// Gathering each tile's colours and finding equal sets through a hash of their sorted ids. Where
// the picture has at most 256 colours, as every picture whose tiles fit in 16 banks has, a tile's
// colours are the bits of the mask its pixels were read into; else each id is counted once with a
// stamp of the last tile it was seen in.
#include "import/TileColourSets.h"

#include "import/HashIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// The ids of a mask without id 0 in order; returns how many there are, and puts the first 15 in
// the set.
int MaskedColours(const std::array<std::uint64_t, 4> &mask, ColourSet &set)
{
    int count = 0;
    for (int word = 0; word < 4; ++word)
        for (std::uint64_t bits = mask[std::size_t(word)]; bits != 0; bits &= bits - 1) {
            if (count < kBankSlots)
                set.ids[std::size_t(count)] = ColourId(word * 64 + std::countr_zero(bits));
            ++count;
        }
    return count;
}

// The same for any number of ids, stamp[id] being the last tile the id was counted for.
int StampedColours(const ColourId *ids, int tile, std::vector<int> &stamp, ColourSet &set)
{
    int count = 0;
    for (int i = 0; i < 64; ++i) {
        const ColourId id = ids[i];
        if (id == 0 || stamp[id] == tile)
            continue;
        stamp[id] = tile;
        if (count < kBankSlots)
            set.ids[std::size_t(count)] = id;
        ++count;
    }
    if (count <= kBankSlots)
        std::sort(set.ids.begin(), set.ids.begin() + count);
    return count;
}

std::uint64_t HashOf(const ColourSet &set)
{
    std::uint64_t words[4] = {};
    static_assert(sizeof words == sizeof(ColourSet::ids) + sizeof(ColourId));
    std::memcpy(words, set.ids.data(), sizeof set.ids);
    return HashWords(words, 4);
}

} // namespace

namespace {

void RefuseTile(TileColourSets &result, const PictureColours &colours, int t, int count)
{
    result.refusal.fault = ImportFault::TileColours;
    NameTile(result.refusal, {(t % colours.tilesAcross) * 8, (t / colours.tilesAcross) * 8, count});
}

// Tiles told apart by their masks: a set's ids are drawn from its mask only when it is new.
void CollectMasked(const PictureColours &colours, TileColourSets &result)
{
    using Mask = std::array<std::uint64_t, 4>;
    std::vector<Mask> masks; // of each set
    HashIndex index{std::size_t(colours.tileCount())};
    for (int t = 0; t < colours.tileCount(); ++t) {
        Mask mask = colours.masks[std::size_t(t)];
        mask[0] &= ~std::uint64_t(1);
        // Only sets of at most 15 colours are kept, so only a mask not found is counted.
        const std::uint64_t hash = HashWords(mask.data(), mask.size());
        int found = index.find(hash, [&](int item) { return masks[std::size_t(item)] == mask; });
        if (found < 0) {
            ColourSet set;
            const int count = MaskedColours(mask, set);
            if (count > kBankSlots) {
                RefuseTile(result, colours, t, count);
                continue;
            }
            set.size = count;
            found = int(result.sets.size());
            index.insert(hash, found);
            result.sets.push_back(set);
            masks.push_back(mask);
        }
        result.setOfTile[std::size_t(t)] = found;
    }
}

} // namespace

TileColourSets CollectTileColourSets(const PictureColours &colours)
{
    TileColourSets result;
    const int tiles = colours.tileCount();
    result.setOfTile.assign(std::size_t(tiles), -1);
    if (!colours.masks.empty()) {
        CollectMasked(colours, result);
        return result;
    }

    std::vector<int> stamp(std::size_t(colours.idCount()), -1);
    HashIndex index{std::size_t(tiles)};
    for (int t = 0; t < tiles; ++t) {
        ColourSet set;
        const int count = StampedColours(colours.tile(t), t, stamp, set);
        if (count > kBankSlots) {
            RefuseTile(result, colours, t, count);
            continue;
        }
        set.size = count;
        const std::uint64_t hash = HashOf(set);
        int found = index.find(hash, [&](int item) { return result.sets[std::size_t(item)] == set; });
        if (found < 0) {
            found = int(result.sets.size());
            index.insert(hash, found);
            result.sets.push_back(set);
        }
        result.setOfTile[std::size_t(t)] = found;
    }
    return result;
}
