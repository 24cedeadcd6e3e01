// Placed palette files and the colours they give.
#include "palette/PaletteSet.h"

#include "mapdata/Captions.h"

#include <QFileInfo>

// Keeps placed palettes in the order they were added and resolves them into one table of colours,
// where a later palette overrides an earlier one it overlaps. Labels come in the same order, so a
// label's position is the index removeAt takes. Colours indexes the table unchecked, relying on
// place to have bounded the bank and the length.
QString PlacedPaletteLabel(const PlacedPalette &placed)
{
    const QString name = QFileInfo(placed.path).fileName();
    const int last = placed.lastBank();
    const QString banks = last == placed.bank
        ? PaletteListItem(placed.bank)
        : QStringLiteral("%1 - %2").arg(PaletteListItem(placed.bank), PaletteListItem(last));
    return QStringLiteral("%1: %2").arg(banks, name);
}

void PaletteSet::place(PlacedPalette placed)
{
    if (placed.bank < 0 || placed.bank >= kPaletteCount || placed.colours.isEmpty())
        return;
    // Of 256 colours in banks of 16, bank 14 leaves 256 - 224 = 32, so a longer palette loses its
    // tail.
    const int room = kPaletteColours - kBankColours * placed.bank;
    if (placed.colours.size() > room)
        placed.colours.resize(room);
    placed_.append(std::move(placed));
}

void PaletteSet::removeAt(int index)
{
    if (index >= 0 && index < placed_.size())
        placed_.removeAt(index);
}

QList<QString> PaletteSet::labels() const
{
    QList<QString> labels;
    labels.reserve(placed_.size());
    for (const PlacedPalette &placed : placed_)
        labels.append(PlacedPaletteLabel(placed));
    return labels;
}

PaletteColours PaletteSet::colours() const
{
    PaletteColours resolved;
    resolved.colours.fill(0xFF000000u);
    for (const PlacedPalette &placed : placed_) {
        const int first = kBankColours * placed.bank;
        for (qsizetype i = 0; i < placed.colours.size(); ++i) {
            const int c = first + int(i);
            resolved.colours[std::size_t(c)] = placed.colours[i] | 0xFF000000u;
            // A partly filled bank counts as given: 20 colours at bank 2 fill 32 to 51 and mark
            // banks 2 and 3, while 52 to 63 keep what they held.
            resolved.givenBanks |= std::uint16_t(1u << (c / kBankColours));
        }
    }
    return resolved;
}
