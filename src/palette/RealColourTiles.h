#pragma once
// The tile set drawn in the console's colours: every pixel's colour number looked up in the
// placed palettes, one picture for each palette bank, kept until the tile set, the palettes or the
// mode change. A whole map is then drawn as it is in the tile set's own colours, taking each cell
// from the picture of its bank: one look-up a cell.
#include "mapdata/ColourMode.h"
#include "palette/PaletteSet.h"
#include "tileset/TileSet.h"

#include <QImage>
#include <QRgb>

#include <array>

// A pixel whose bank no placed file gives a colour of shows this check pattern: magenta where
// x + y is even, black where it is odd, (x, y) being its place in the drawn cell.
constexpr QRgb kMarkerEven = 0xFFFF00FF;
constexpr QRgb kMarkerOdd = 0xFF000000;

// A cell mirrored one way only has the marker's checks the other way round: mirroring moves a
// pixel from x to 7 - x (or y to 7 - y), which changes the parity of x + y; both ways keep it.
constexpr bool FlipsSwapMarker(bool horizontal, bool vertical)
{
    return horizontal != vertical;
}

// Pixel n of a tile drawn for a cell of bank b has colour number c = 16 * b + (n mod 16) in 4BPP
// and c = n in the 8-bit modes (whose entries' palette bits the console ignores). It shows:
// - the marker if no file gives any colour of c's bank (c / 16);
// - else colour 0, the backdrop, where n mod 16 is 0 in 4BPP, n is 0 in the 8-bit modes;
// - else colour c (black if no file gives it).
//
// Each picture has the tile set picture's layout (Format_RGB32, the same size, tile t at the same
// place), so anything that draws tiles from the tile set's picture draws from it unchanged, and
// it is what the tile set view shows for a bank. The marker is laid out for cells drawn unmirrored
// or mirrored both ways; a picture that shows it also has a twin with the checks swapped, for
// cells mirrored one way (FlipsSwapMarker). Where no pixel shows the marker the twin is the
// picture itself. Pictures are made when first asked for.
class RealColourTiles {
public:
    // Draws from these from now on. Pictures made from other numbers (a tile set read again, or
    // changed), other colours or another mode are dropped; the same ones keep theirs.
    void setSource(const TileSet &tiles, const PaletteColours &colours, ColourMode mode);

    // Whether there is anything to draw: the tile set has colour numbers.
    bool isUsable() const { return !numbers_.isNull(); }

    // The tile set in real colours for cells of the bank (0 to 15; ignored in the 8-bit modes),
    // with the marker's checks swapped when swapped is set. A null image when not usable or for a
    // bank out of range. The reference stays valid until the next call of setSource.
    const QImage &picture(int bank, bool swapped = false);

    // The picture for a cell of the bank mirrored by the entry's flips.
    const QImage &cellPicture(int bank, bool horizontal, bool vertical)
    {
        return picture(bank, FlipsSwapMarker(horizontal, vertical));
    }

    // The same picture as a tile set to draw from: the tile count is the tile set's own.
    TileSet tileSet(int bank, bool swapped = false);

    // Whether cells of the bank show the marker anywhere: in 4BPP when no file gives a colour of
    // the bank; in the 8-bit modes (bank ignored) when some pixel's colour lies in such a bank.
    bool showsMarker(int bank);

private:
    // A picture and its twin; the twin shares the picture's pixels where no marker shows.
    struct Pictures {
        bool hasPlain = false;
        bool hasSwapped = false;
        bool marker = false;
        QImage plain;
        QImage swapped;
    };

    // The bank's place in pictures_ (0 in the 8-bit modes), -1 for a bank out of range.
    int slotFor(int bank) const;
    Pictures &picturesFor(int slot);
    // Whether a number the tile set uses shows the marker in the slot's picture.
    bool markerIn(int slot);

    QImage numbers_;
    qint64 tileCount_ = 0;
    PaletteColours colours_;
    ColourMode mode_ = ColourMode::Bpp4;
    std::array<Pictures, kPaletteCount> pictures_;
    // The all-marker pictures of 4BPP banks without colours, made once for all of them.
    Pictures markers_;
    // Which numbers the tile set uses, found when first needed.
    std::array<bool, kPaletteColours> used_{};
    bool usedKnown_ = false;
};
