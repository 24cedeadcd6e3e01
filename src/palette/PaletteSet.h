#pragma once
// The palette files placed for drawing in the console's colours: in the order they were placed,
// later files winning where they overlap, and the 256 colours and sixteen banks they give.
#include "mapdata/MapEntry.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

// The console's 256 background colours, in kPaletteCount banks of 16.
constexpr int kPaletteColours = 256;
constexpr int kBankColours = kPaletteColours / kPaletteCount;

struct PlacedPalette {
    QString path;
    int bank = 0;          // 0 to 15: the first colour is 16 * bank
    QList<QRgb> colours;   // 1 to 256 - 16 * bank colours

    // The last bank the colours reach.
    int lastBank() const { return (kBankColours * bank + int(colours.size()) - 1) / kBankColours; }

    bool operator==(const PlacedPalette &) const = default;
};

// The colours the placed files give, resolved.
struct PaletteColours {
    // Colour c of the 256; black where no file gives one. Every colour is opaque.
    std::array<QRgb, kPaletteColours> colours{};
    // Bit b is set when some file gives at least one colour of bank b.
    std::uint16_t givenBanks = 0;

    bool bankGiven(int bank) const { return bank >= 0 && bank < kPaletteCount && (givenBanks >> bank) & 1; }
    bool operator==(const PaletteColours &) const = default;
};

// The label of a placed file, its name without folders: "Pal D [14]: box_art_mon.pal" for a file
// within one bank, "Pal 2 [03] - Pal 4 [05]: palette.pal" from its first bank to its last.
QString PlacedPaletteLabel(const PlacedPalette &placed);

class PaletteSet {
public:
    // Adds a file after the others. Colours past the last of the 256 are dropped; a bank outside
    // 0 to 15 or no colours add nothing (the file reader refuses both before).
    void place(PlacedPalette placed);
    // Takes away the file at index (in placing order); nothing for an index out of range.
    void removeAt(int index);
    void clear() { placed_.clear(); }

    bool isEmpty() const { return placed_.isEmpty(); }
    const QList<PlacedPalette> &placed() const { return placed_; }
    // One label for each file, in placing order.
    QList<QString> labels() const;
    // The 256 colours and the banks given, later files over earlier ones.
    PaletteColours colours() const;

    bool operator==(const PaletteSet &) const = default;

private:
    QList<PlacedPalette> placed_;
};
