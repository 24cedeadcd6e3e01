// Recolouring the tile set's colour numbers, a bank at a time. A bank's colours are first made
// into a table of all 256 numbers, one table for each parity of x + y, so that the pass over the
// numbers is a single look-up a pixel.
#include "palette/RealColourTiles.h"

namespace {

using Lookup = std::array<QRgb, kPaletteColours>;

// The colour of every number for pixels where x + y is even, and where it is odd: the two differ
// only for numbers that show the marker.
struct Lookups {
    Lookup even;
    Lookup odd;
};

Lookups BankLookups(const PaletteColours &palette, ColourMode mode, int bank)
{
    Lookups lookups;
    for (int n = 0; n < kPaletteColours; ++n) {
        const bool fourBits = mode == ColourMode::Bpp4;
        const int c = fourBits ? kBankColours * bank + n % kBankColours : n;
        const bool backdrop = fourBits ? n % kBankColours == 0 : n == 0;
        if (!palette.bankGiven(c / kBankColours)) {
            lookups.even[n] = kMarkerEven;
            lookups.odd[n] = kMarkerOdd;
        } else {
            lookups.even[n] = lookups.odd[n] = palette.colours[std::size_t(backdrop ? 0 : c)];
        }
    }
    return lookups;
}

// The numbers' colours; forEven is looked up where x + y is even, forOdd where it is odd.
QImage Recolour(const QImage &numbers, const Lookup &forEven, const Lookup &forOdd)
{
    QImage picture(numbers.size(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    const int width = numbers.width();
    for (int y = 0; y < numbers.height(); ++y) {
        const uchar *from = numbers.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // x + y is even at even x on even rows, at odd x on odd rows.
        const QRgb *atEvenX = (y & 1) ? forOdd.data() : forEven.data();
        const QRgb *atOddX = (y & 1) ? forEven.data() : forOdd.data();
        int x = 0;
        for (; x + 1 < width; x += 2) {
            to[x] = atEvenX[from[x]];
            to[x + 1] = atOddX[from[x + 1]];
        }
        if (x < width)
            to[x] = atEvenX[from[x]];
    }
    return picture;
}

} // namespace

void RealColourTiles::setSource(const TileSet &tiles, const PaletteColours &colours, ColourMode mode)
{
    const QImage numbers = tiles.isIndexed() ? tiles.colourNumbers : QImage();
    if (numbers.cacheKey() == numbers_.cacheKey() && tiles.tileCount == tileCount_
        && colours == colours_ && mode == mode_)
        return;
    numbers_ = numbers;
    tileCount_ = tiles.tileCount;
    colours_ = colours;
    mode_ = mode;
    pictures_.fill(Pictures());
    markers_ = Pictures();
    usedKnown_ = false;
}

int RealColourTiles::slotFor(int bank) const
{
    if (mode_ != ColourMode::Bpp4)
        return 0;
    return bank >= 0 && bank < kPaletteCount ? bank : -1;
}

RealColourTiles::Pictures &RealColourTiles::picturesFor(int slot)
{
    // Every 4BPP bank without colours shows the same checks, whatever the numbers.
    if (mode_ == ColourMode::Bpp4 && !colours_.bankGiven(slot))
        return markers_;
    return pictures_[std::size_t(slot)];
}

bool RealColourTiles::markerIn(int slot)
{
    if (!usedKnown_) {
        used_.fill(false);
        for (int y = 0; y < numbers_.height(); ++y) {
            const uchar *row = numbers_.constScanLine(y);
            for (int x = 0; x < numbers_.width(); ++x)
                used_[row[x]] = true;
        }
        usedKnown_ = true;
    }
    const Lookups lookups = BankLookups(colours_, mode_, slot);
    for (int n = 0; n < kPaletteColours; ++n)
        if (used_[std::size_t(n)] && lookups.even[std::size_t(n)] != lookups.odd[std::size_t(n)])
            return true;
    return false;
}

const QImage &RealColourTiles::picture(int bank, bool swapped)
{
    static const QImage kNone;
    const int slot = slotFor(bank);
    if (!isUsable() || slot < 0)
        return kNone;
    Pictures &pictures = picturesFor(slot);
    if (!pictures.hasPlain) {
        const Lookups lookups = BankLookups(colours_, mode_, slot);
        pictures.plain = Recolour(numbers_, lookups.even, lookups.odd);
        pictures.marker = markerIn(slot);
        pictures.hasPlain = true;
    }
    if (!swapped)
        return pictures.plain;
    if (!pictures.hasSwapped) {
        if (pictures.marker) {
            const Lookups lookups = BankLookups(colours_, mode_, slot);
            pictures.swapped = Recolour(numbers_, lookups.odd, lookups.even);
        } else {
            pictures.swapped = pictures.plain;
        }
        pictures.hasSwapped = true;
    }
    return pictures.swapped;
}

TileSet RealColourTiles::tileSet(int bank, bool swapped)
{
    TileSet tiles;
    tiles.picture = picture(bank, swapped);
    tiles.tileCount = tiles.picture.isNull() ? 0 : tileCount_;
    return tiles;
}

bool RealColourTiles::showsMarker(int bank)
{
    const int slot = slotFor(bank);
    return isUsable() && slot >= 0 && markerIn(slot);
}
