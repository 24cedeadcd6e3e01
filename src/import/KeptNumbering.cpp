// Kept numbers: read tile by tile from the picture's own.
#include "import/KeptNumbering.h"

#include "import/ConsoleColour.h"

#include <algorithm>
#include <array>

namespace {
// Takes over the colour numbers of an indexed picture without renumbering them. One pass over the
// 8 x 8 tiles splits each number into bank and colour, notes the numbers in use and finds tiles
// that mix banks. Only when no tile was refused are the counts and the colour table made, from the
// highest number met.
constexpr int kBankColours = 16;
constexpr int kColours = 256;
} // namespace

TileNumbering NumberKeptTiles(const ImportPicture &picture, ColourMode mode, QRgb colourZero)
{
    TileNumbering result;
    const bool fourBits = mode == ColourMode::Bpp4;
    const QImage &numbers = picture.numbers.numbers;
    const int across = picture.tilesAcross();
    const int tiles = across * picture.tilesDown();
    result.numbers.resize(std::size_t(tiles) * 64);
    result.banks.assign(std::size_t(tiles), 0);
    std::array<bool, kColours> used{};
    int highest = 0;

    for (int t = 0; t < tiles; ++t) {
        const int left = (t % across) * 8;
        const int top = (t / across) * 8;
        std::uint8_t *out = result.numbers.data() + std::size_t(t) * 64;
        // -1 until the tile's first pixel that is not colour 0; that pixel fixes the bank.
        int bank = -1;
        bool twoBanks = false;
        for (int y = 0; y < 8; ++y) {
            const uchar *row = numbers.constScanLine(top + y) + left;
            for (int x = 0; x < 8; ++x) {
                const int n = row[x];
                // In 4BPP, 32 is colour 0 of bank 2, so it neither picks a bank nor counts as a
                // used colour.
                const bool zero = fourBits ? n % kBankColours == 0 : n == 0;
                if (!zero) {
                    used[std::size_t(n)] = true;
                    highest = std::max(highest, n);
                }
                if (fourBits && !zero) {
                    if (bank < 0)
                        bank = n / kBankColours;
                    // With 18 and 35 in one tile the banks are 1 and 2, so the tile is refused; 18
                    // and 32 are fine.
                    twoBanks = twoBanks || bank != n / kBankColours;
                }
                *out++ = std::uint8_t(fourBits ? n % kBankColours : n);
            }
        }
        if (twoBanks) {
            result.refusal.fault = ImportFault::TwoBanks;
            NameTile(result.refusal, {left, top, 0});
        }
        // A tile of colour 0 alone has no bank of its own and gets bank 0.
        result.banks[std::size_t(t)] = std::uint8_t(std::max(bank, 0));
    }
    if (result.refusal.refused())
        return result;

    // The 1 is colour 0, which is never marked as used; the slot 0 of every bank counts as that
    // one colour.
    result.colourCount = 1 + int(std::count(used.begin(), used.end(), true));
    // A highest number of 35 gives 3 banks and 48 table entries in 4BPP, but no banks and 36
    // entries in the 8-bit modes.
    result.bankCount = fourBits ? highest / kBankColours + 1 : 0;
    const int size = fourBits ? result.bankCount * kBankColours : highest + 1;
    const QList<QRgb> &table = picture.numbers.table;
    result.table.fill(0xFF000000u, size);
    for (int c = 0; c < size && c < table.size(); ++c)
        result.table[c] = WidenConsoleColour(ToConsoleColour(table[c]));
    const QRgb zero = WidenConsoleColour(ToConsoleColour(colourZero));
    // In the 8-bit modes the step is the whole size, so only slot 0 is set.
    for (int c = 0; c < size; c += fourBits ? kBankColours : size)
        result.table[c] = zero;
    return result;
}
