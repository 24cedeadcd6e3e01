// The banks' packing: each set is weighed against each bank through the banks every one of its
// colours is in, sixteen bits a colour, so no set is compared with another.
#include "import/BankPacking.h"

#include <algorithm>
#include <bit>
#include <numeric>

std::uint16_t BankPacking::banksHolding(const ColourSet &set) const
{
    // Starts from all 16 banks and drops those lacking a colour, so an empty set counts as held by
    // every bank.
    std::uint16_t holding = 0xFFFFu;
    for (const ColourId id : set)
        holding &= membership[id];
    return holding;
}

BankPacking PackBanks(const std::vector<ColourSet> &sets, int idCount,
                      std::vector<std::uint16_t> givenMembership, int firstNewBank)
{
    BankPacking packing;
    packing.membership = std::move(givenMembership);
    // Ids past the given membership start in no bank; without a loaded palette that is all of
    // them.
    packing.membership.resize(std::size_t(idCount), 0);
    packing.leftOver.assign(sets.size(), false);
    packing.bankCount = firstNewBank;

    // Indices are sorted rather than the sets, so leftOver keeps the caller's numbering.
    std::vector<int> bySize(sets.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](int a, int b) { return sets[std::size_t(a)].size > sets[std::size_t(b)].size; });

    for (const int index : bySize) {
        const ColourSet &set = sets[std::size_t(index)];
        if (set.size == 0 || packing.banksHolding(set) != 0)
            continue;
        // How many of the set's colours each bank holds already.
        std::array<int, kImportBanks> held{};
        // Clearing the lowest set bit each turn visits just the banks holding the colour: 0b1010
        // counts for bank 1, then bank 3.
        for (const ColourId id : set)
            for (std::uint16_t banks = packing.membership[id]; banks != 0; banks &= std::uint16_t(banks - 1))
                ++held[std::size_t(std::countr_zero(banks))];
        int best = -1;
        // One more than a bank can take, so the first bank with room always beats it.
        int bestAdds = kBankSlots + 1;
        // With 12 colours in a bank, a set of 5 sharing 3 adds 2 and fits at 14; sharing only 1 it
        // adds 4, and 16 is too many.
        for (int bank = firstNewBank; bank < packing.bankCount; ++bank) {
            const int adds = set.size - held[std::size_t(bank)];
            if (adds < bestAdds && int(packing.added[std::size_t(bank)].size()) + adds <= kBankSlots) {
                best = bank;
                bestAdds = adds;
            }
        }
        if (best < 0) {
            if (packing.bankCount == kImportBanks) {
                packing.leftOver[std::size_t(index)] = true;
                packing.anyLeftOver = true;
                continue;
            }
            best = packing.bankCount++;
        }
        for (const ColourId id : set) {
            std::uint16_t &banks = packing.membership[id];
            // A colour already in the bank is not pushed again: the room check above relies on
            // added holding each colour once.
            if (!(banks >> best & 1u)) {
                banks = std::uint16_t(banks | 1u << best);
                packing.added[std::size_t(best)].push_back(id);
            }
        }
    }
    return packing;
}
