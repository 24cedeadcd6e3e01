// 4BPP numbering: the tiles' colour sets, their packing into banks, and each tile's slots.
#include "import/FourBitNumbering.h"

#include "import/BankPacking.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// The colours of the loaded palette's banks, as ids of the picture's colours: which banks hold
// each, and its slot in each (the first slot of its console colour).
struct GivenSlot {
    int bank = 0;
    ColourId id = 0;
    std::uint8_t slot = 0;
};

struct GivenBanks {
    int firstNewBank = 0;
    std::vector<std::uint16_t> membership;
    std::vector<GivenSlot> slotTable;
};

GivenBanks GivenBanksOf(const LoadedPalette &palette, const PictureColours &colours)
{
    GivenBanks given;
    given.membership.assign(std::size_t(colours.idCount()), 0);
    const int last = palette.lastGiven();
    given.firstNewBank = last < 0 ? 0 : last / kBankColours + 1;
    std::vector<int> idOf(kConsoleColours, -1);
    for (int id = 1; id < colours.idCount(); ++id)
        idOf[colours.colours[std::size_t(id)]] = id;
    for (int bank = 0; bank < given.firstNewBank; ++bank)
        for (int slot = 1; slot < kBankColours; ++slot) {
            const std::size_t c = std::size_t(kBankColours * bank + slot);
            if (!palette.given[c])
                continue;
            const int id = idOf[ToConsoleColour(palette.colours[c])];
            if (id <= 0 || (given.membership[std::size_t(id)] >> bank & 1u))
                continue;
            given.membership[std::size_t(id)] |= std::uint16_t(1u << bank);
            given.slotTable.push_back({bank, ColourId(id), std::uint8_t(slot)});
        }
    return given;
}

// The tiles whose sets found no bank, named in tile order.
ImportRefusal LeftOverTiles(const PictureColours &colours, const TileColourSets &sets, const BankPacking &packing)
{
    ImportRefusal refusal;
    refusal.fault = ImportFault::Banks;
    for (int t = 0; t < colours.tileCount(); ++t)
        if (packing.leftOver[std::size_t(sets.setOfTile[std::size_t(t)])])
            NameTile(refusal, {(t % colours.tilesAcross) * 8, (t / colours.tilesAcross) * 8, 0});
    return refusal;
}

// A row at a time, its eight numbers gathered into one word and stored at once.
template <std::size_t... X>
std::uint64_t NumberRow(const ColourId *ids, const std::uint8_t *slotTable, std::index_sequence<X...>)
{
    return ((std::uint64_t(slotTable[ids[X]]) << (8 * X)) | ...);
}

void NumberTile(const ColourId *ids, int bank, int idCount, const std::vector<std::uint8_t> &slotOf,
                std::uint8_t *numbers)
{
    const std::uint8_t *slotTable = slotOf.data() + std::size_t(bank) * std::size_t(idCount);
    for (int y = 0; y < 8; ++y)
        qToLittleEndian<quint64>(NumberRow(ids + 8 * y, slotTable, std::make_index_sequence<8>()), numbers + 8 * y);
}

} // namespace

TileNumbering NumberFourBitTiles(const PictureColours &colours, const std::vector<int> &order,
                                 QRgb colourZero, const FourBitAddition &addition)
{
    TileNumbering result;
    result.merged = colours.merged;
    result.colourCount = colours.idCount();
    const TileColourSets sets = CollectTileColourSets(colours);
    if (sets.refusal.refused()) {
        result.refusal = sets.refusal;
        return result;
    }

    const int idCount = colours.idCount();
    GivenBanks given;
    if (addition.palette)
        given = GivenBanksOf(*addition.palette, colours);
    const BankPacking packing = PackBanks(sets.sets, idCount, given.membership, given.firstNewBank);
    if (packing.anyLeftOver) {
        result.refusal = LeftOverTiles(colours, sets, packing);
        return result;
    }

    // The slot of each id in each bank. Packed, the banks hold at most 16 x 15 colours, so the
    // ids are few. Slot 0 of every bank is colour 0, which id 0 keeps.
    std::vector<std::uint8_t> slotOf(std::size_t(kImportBanks) * std::size_t(idCount), 0);
    for (const GivenSlot &slot : given.slotTable)
        slotOf[std::size_t(slot.bank) * std::size_t(idCount) + slot.id] = slot.slot;
    for (int bank = given.firstNewBank; bank < packing.bankCount; ++bank) {
        std::vector<ColourId> ids = packing.added[std::size_t(bank)];
        std::stable_sort(ids.begin(), ids.end(), [&](ColourId a, ColourId b) { return order[a] < order[b]; });
        for (std::size_t i = 0; i < ids.size(); ++i)
            slotOf[std::size_t(bank) * std::size_t(idCount) + ids[i]] = std::uint8_t(i + 1);
    }

    std::vector<std::uint16_t> holdingOf(sets.sets.size());
    for (std::size_t set = 0; set < sets.sets.size(); ++set)
        holdingOf[set] = packing.banksHolding(sets.sets[set]);
    const int tiles = colours.tileCount();
    result.numbers.resize(std::size_t(tiles) * 64);
    result.banks.resize(std::size_t(tiles));
    for (int t = 0; t < tiles; ++t) {
        const std::uint16_t holding = holdingOf[std::size_t(sets.setOfTile[std::size_t(t)])];
        std::uint8_t *numbers = result.numbers.data() + std::size_t(t) * 64;
        int bank = std::countr_zero(holding);
        NumberTile(colours.tile(t), bank, idCount, slotOf, numbers);
        // A loaded tile may be the cell in a higher bank holding the same colours.
        if (addition.loadedTiles) {
            std::uint16_t others = std::uint16_t(holding & (holding - 1));
            const std::uint16_t givenBanks = std::uint16_t((1u << given.firstNewBank) - 1);
            bool found = addition.loadedTiles->find(TileRowsOf(numbers)).tile >= 0;
            for (others &= givenBanks; !found && others != 0; others &= std::uint16_t(others - 1)) {
                std::uint8_t candidate[64];
                NumberTile(colours.tile(t), std::countr_zero(others), idCount, slotOf, candidate);
                if (addition.loadedTiles->find(TileRowsOf(candidate)).tile >= 0) {
                    bank = std::countr_zero(others);
                    std::copy(candidate, candidate + 64, numbers);
                    found = true;
                }
            }
        }
        result.banks[std::size_t(t)] = std::uint8_t(bank);
    }

    // The table: bank 0 to the last used (or that the loaded tiles' numbers reach), each with
    // colour 0 in slot 0.
    result.bankCount = std::max({1, packing.bankCount, addition.highestNumber / kBankColours + 1});
    result.table.fill(0xFF000000u, result.bankCount * kBankColours);
    if (addition.palette)
        for (int c = 0; c < std::min<int>(int(result.table.size()), kPaletteColours); ++c)
            if (addition.palette->given[std::size_t(c)])
                result.table[c] = WidenConsoleColour(ToConsoleColour(addition.palette->colours[std::size_t(c)]));
    const QRgb zero = WidenConsoleColour(ToConsoleColour(colourZero));
    for (int bank = 0; bank < result.bankCount; ++bank)
        result.table[bank * kBankColours] = zero;
    for (int bank = given.firstNewBank; bank < packing.bankCount; ++bank) {
        const std::uint8_t *slotTable = slotOf.data() + std::size_t(bank) * std::size_t(idCount);
        for (int id = 1; id < idCount; ++id)
            if (slotTable[id] != 0)
                result.table[bank * kBankColours + slotTable[id]] = WidenConsoleColour(colours.colours[std::size_t(id)]);
    }
    return result;
}
