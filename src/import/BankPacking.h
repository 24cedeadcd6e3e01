#pragma once
// Packing the 4BPP tiles' colour sets into at most 16 palette banks of 15 colours besides colour 0.
#include "import/TileColourSets.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kImportBanks = 16;

struct BankPacking {
    int bankCount = 0; // banks 0 to bankCount - 1, the given ones among them
    // For each id: bit b set when bank b holds the colour.
    std::vector<std::uint16_t> membership;
    // The colours put into each new bank, as they were put in.
    std::array<std::vector<ColourId>, kImportBanks> added;
    // The sets that found no bank, by their index.
    std::vector<bool> leftOver;
    bool anyLeftOver = false;

    // The banks holding every colour of the set: bit b for bank b.
    std::uint16_t banksHolding(const ColourSet &set) const;
};

// Each set once, largest first (ties: first seen): a set that a bank holds already stays there;
// else it goes into the new bank it adds fewest colours to (ties: the lower) while that bank keeps
// within 15, else into a new bank. New banks start at firstNewBank; the banks below it are given
// (a loaded palette's) with the colours givenMembership says, and never take colours. A set that
// finds no bank of the 16 is left over.
BankPacking PackBanks(const std::vector<ColourSet> &sets, int idCount,
                      std::vector<std::uint16_t> givenMembership, int firstNewBank);
