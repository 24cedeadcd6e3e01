// Gathering each tile's colours, each id counted once with a stamp of the last tile it was seen
// in, and finding equal sets through a hash of their sorted ids.
#include "import/TileColourSets.h"

#include "import/HashIndex.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint64_t HashOf(const ColourSet &set)
{
    std::uint64_t words[4] = {};
    static_assert(sizeof words == sizeof(ColourSet::ids) + sizeof(ColourId));
    std::memcpy(words, set.ids.data(), sizeof set.ids);
    return HashWords(words, 4);
}

} // namespace

TileColourSets CollectTileColourSets(const PictureColours &colours)
{
    TileColourSets result;
    const int tiles = colours.tileCount();
    result.setOfTile.assign(std::size_t(tiles), -1);
    std::vector<int> stamp(std::size_t(colours.idCount()), -1);
    HashIndex index{std::size_t(tiles)};

    for (int t = 0; t < tiles; ++t) {
        const ColourId *ids = colours.tile(t);
        ColourSet set;
        int count = 0;
        for (int i = 0; i < 64; ++i) {
            const ColourId id = ids[i];
            if (id == 0 || stamp[id] == t)
                continue;
            stamp[id] = t;
            if (count < kBankSlots)
                set.ids[std::size_t(count)] = id;
            ++count;
        }
        if (count > kBankSlots) {
            result.refusal.fault = ImportFault::TileColours;
            NameTile(result.refusal, {(t % colours.tilesAcross) * 8, (t / colours.tilesAcross) * 8, count});
            continue;
        }
        set.size = count;
        std::sort(set.ids.begin(), set.ids.begin() + count);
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
