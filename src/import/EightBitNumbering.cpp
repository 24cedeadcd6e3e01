// 8-bit numbering: a number for each colour, then one look-up a pixel.
#include "import/EightBitNumbering.h"

#include <algorithm>

namespace {
constexpr int kColours = 256;
} // namespace

TileNumbering NumberEightBitTiles(const PictureColours &colours, const std::vector<int> &order,
                                  const LoadedPalette *palette, int highestLoadedNumber)
{
    TileNumbering result;
    result.merged = colours.merged;
    const int idCount = colours.idCount();
    result.colourCount = idCount;

    // -1 while an id has no number.
    std::vector<int> numberOf(std::size_t(idCount), -1);
    numberOf[0] = 0;
    int next = 1;
    if (palette) {
        // Maps a console colour back to its id. Id 0 is left out, so a palette entry equal to
        // colour 0 gives it no second number.
        std::vector<int> idOf(kConsoleColours, -1);
        for (int id = 1; id < idCount; ++id)
            idOf[colours.colours[std::size_t(id)]] = id;
        for (int c = 1; c < kColours; ++c) {
            if (!palette->given[std::size_t(c)])
                continue;
            const int id = idOf[ToConsoleColour(palette->colours[std::size_t(c)])];
            // The first entry wins: a colour at both 3 and 9 of the palette keeps 3.
            if (id > 0 && numberOf[std::size_t(id)] < 0)
                numberOf[std::size_t(id)] = c;
        }
        // Gaps below the last given entry are not used: with the last at 40, new colours start at
        // 41 even if 12 is free.
        next = std::max(1, palette->lastGiven() + 1);
    }

    // The colours without a number yet, as first seen: the one that would be number 256 names the
    // tile of the refusal.
    int needed = next;
    for (int id = 1; id < idCount; ++id) {
        if (numberOf[std::size_t(id)] >= 0)
            continue;
        // Equality holds for one id only, so a single tile is named, while the count runs on to
        // the full number needed. From next = 250 with 10 new colours, the seventh is refused and
        // the count ends at 260.
        if (needed == kColours) {
            result.refusal.fault = ImportFault::Colours;
            const int t = colours.firstTile[std::size_t(id)];
            NameTile(result.refusal, {(t % colours.tilesAcross) * 8, (t / colours.tilesAcross) * 8, 0});
        }
        ++needed;
    }
    if (result.refusal.refused()) {
        result.refusal.count = needed;
        return result;
    }

    std::vector<ColourId> unnumbered;
    for (int id = 1; id < idCount; ++id)
        if (numberOf[std::size_t(id)] < 0)
            unnumbered.push_back(ColourId(id));
    // Sorted by place in order; equal places stay as first seen.
    std::stable_sort(unnumbered.begin(), unnumbered.end(),
                     [&](ColourId a, ColourId b) { return order[a] < order[b]; });
    for (const ColourId id : unnumbered)
        numberOf[id] = next++;

    std::vector<std::uint8_t> byId(colours.colours.size());
    // The narrowing loses nothing, because the refusal above has returned for any number past 255.
    for (int id = 0; id < idCount; ++id)
        byId[std::size_t(id)] = std::uint8_t(numberOf[std::size_t(id)]);
    const std::size_t pixels = colours.ids.size();
    result.numbers.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        result.numbers[i] = byId[colours.ids[i]];
    result.banks.assign(std::size_t(colours.tileCount()), 0);

    // The table: every number given, up to the loaded tiles' highest.
    const int size = std::max(next, std::min(kColours, highestLoadedNumber + 1));
    // Numbers that no colour claims stay opaque black.
    result.table.fill(0xFF000000u, size);
    if (palette)
        for (int c = 0; c < size; ++c)
            if (palette->given[std::size_t(c)])
                result.table[c] = WidenConsoleColour(ToConsoleColour(palette->colours[std::size_t(c)]));
    // Written after the palette, so entry 0 ends as the picture's colour 0 whatever the palette
    // gave there.
    for (int id = 0; id < idCount; ++id)
        result.table[numberOf[std::size_t(id)]] = WidenConsoleColour(colours.colours[std::size_t(id)]);
    result.bankCount = 0;
    return result;
}
