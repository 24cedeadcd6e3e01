// The tile set in the console's colours: every cell drawn from the picture of its bank, mirrored
// by its flips, against a reference worked out one pixel at a time from the colour numbers and the
// placed files.
#include "palette/RealColourTiles.h"
#include "mapview/TileDrawing.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Checks the pictures RealColourTiles makes against colours worked out separately for each pixel.
// Numbers makes the colour numbers of eight tiles, Placed merges the palette files, and both go
// into setSource. ExpectCells then copies each tile out of the picture for a bank and its flips
// and compares it with Expected, which reads the files directly. The later tests cover which banks
// share a picture, when a kept picture is replaced, and what comes back when nothing can be drawn.
constexpr int kColumns = 4;
constexpr int kRows = 2;

struct File {
    int bank;
    QList<QRgb> colours;
};

QList<QRgb> Colours(int count, int seed)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.append(qRgb(seed * 40, 10 + i, 250 - i));
    return colours;
}

// Numbers 0 to 15 in every tile, or numbers 16 * bank + colour over several banks.
QImage Numbers(bool eightBits)
{
    QImage numbers(kColumns * kTileSize, kRows * kTileSize, QImage::Format_Indexed8);
    numbers.setColorCount(256);
    for (int y = 0; y < numbers.height(); ++y)
        for (int x = 0; x < numbers.width(); ++x) {
            const int tile = (y / 8) * kColumns + x / 8;
            const int colour = (x * 5 + y * 3 + tile) % 16;
            // The bank part changes every four pixels, so one tile spans two banks: in tile 1, x =
            // 8 on row 0 gives 16 * 5 + 9 = 89, and x = 12 gives 16 * 6 + 13 = 109.
            numbers.scanLine(y)[x] = uchar(eightBits ? 16 * ((tile * 3 + x / 4) % 16) + colour : colour);
        }
    return numbers;
}

TileSet Tiles(const QImage &numbers)
{
    QImage picture(numbers.size(), QImage::Format_RGB32);
    // No palette here holds this colour, so a cell drawn from the picture instead of the numbers
    // would fail the comparison.
    picture.fill(0xFF123456);
    return TileSet::FromPicture(picture, numbers, {qRgb(1, 2, 3)});
}

PaletteSet Placed(const QList<File> &files)
{
    PaletteSet set;
    for (const File &f : files)
        set.place({QStringLiteral("f.pal"), f.bank, f.colours});
    return set;
}

// Pixel n at (x, y) of a cell of the bank, worked out from the files themselves.
QRgb Expected(int n, int bank, int x, int y, ColourMode mode, const QList<File> &files)
{
    // Keyed by 16 * bank + index. A second assignment to a key replaces the first, which lets the
    // later file win.
    std::map<int, QRgb> given;
    for (const File &f : files)
        for (int i = 0; i < f.colours.size(); ++i)
            given[16 * f.bank + i] = f.colours[i];
    // In 4BPP only the low four bits of the number count and the cell supplies the bank: number 89
    // in bank 13 is colour 208 + 9 = 217. In the 8-bit modes the number is the colour and the
    // cell's bank plays no part.
    const int c = mode == ColourMode::Bpp4 ? 16 * bank + n % 16 : n;
    // One colour is enough to make its whole bank given.
    bool bankGiven = false;
    for (const auto &[colour, value] : given)
        bankGiven = bankGiven || colour / 16 == c / 16;
    // This comes before the backdrop, so number 0 in a bank without colours shows the checks too.
    // They follow the place in the drawn cell, not in the tile.
    if (!bankGiven)
        return (x + y) % 2 == 0 ? qRgb(255, 0, 255) : qRgb(0, 0, 0);
    // In 4BPP number 0 of each bank shows colour 0 of the whole set; in the 8-bit modes only
    // number 0 itself does, and 208 keeps its own colour.
    const bool backdrop = mode == ColourMode::Bpp4 ? n % 16 == 0 : n == 0;
    const auto found = given.find(backdrop ? 0 : c);
    // A colour missing from a given bank is black, not checked: with five colours in bank 14, its
    // number 7 is black.
    return found == given.end() ? qRgb(0, 0, 0) : found->second;
}

// Draws every tile as a cell of every bank and flip and compares each pixel.
void ExpectCells(RealColourTiles &real, const QImage &numbers, ColourMode mode, const QList<File> &files)
{
    // Counts over all banks and flips, so at most five of the 32768 compared pixels are reported.
    int wrong = 0;
    for (int bank = 0; bank < 16; ++bank)
        for (const int flip : {0, 1, 10, 11}) {
            // The flip code is two decimal digits, tens for vertical and ones for horizontal: 10
            // is vertical alone.
            const bool h = flip % 10 == 1;
            const bool v = flip / 10 == 1;
            // The flips matter here although CopyTile does the mirroring. Mirroring one way swaps
            // the two colours of the checks, as 7 - x is odd where x is even, so the picture must
            // hold them swapped beforehand. Mirroring both ways swaps them twice and needs no such
            // change.
            const QImage &picture = real.cellPicture(bank, h, v);
            ASSERT_EQ(picture.format(), QImage::Format_RGB32);
            ASSERT_EQ(picture.size(), numbers.size());
            for (int tile = 0; tile < kColumns * kRows; ++tile) {
                const int tx = (tile % kColumns) * 8;
                const int ty = (tile / kColumns) * 8;
                QImage cell(8, 8, QImage::Format_RGB32);
                ASSERT_TRUE(CopyTile(cell, 0, 0, picture, tx, ty, flip));
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        // The number is read at the mirrored place in the tile, while Expected
                        // gets the unmirrored place for its checks.
                        const int n = numbers.pixelIndex(tx + (h ? 7 - x : x), ty + (v ? 7 - y : y));
                        const QRgb want = Expected(n, bank, x, y, mode, files);
                        if (cell.pixel(x, y) != want && wrong++ < 5)
                            ADD_FAILURE() << "bank " << bank << " flip " << flip << " tile " << tile << " ("
                                          << x << "," << y << ") number " << n << ": " << std::hex
                                          << cell.pixel(x, y) << " want " << want;
                    }
            }
        }
}

TEST(RealColourTiles, EveryCellMatchesTheReference)
{
    const QList<File> withBackdrop = {{13, Colours(16, 1)}, {14, Colours(5, 2)}, {0, Colours(1, 3)}};
    const QList<File> withoutBackdrop = {{13, Colours(16, 1)}, {14, Colours(5, 2)}};
    // Overlapping files: the later one wins over the start of bank 14.
    const QList<File> overlapping = {{13, Colours(32, 4)}, {14, Colours(3, 5)}, {2, Colours(16, 6)}};
    const struct {
        const char *label;
        ColourMode mode;
        bool eightBitNumbers;
        QList<File> files;
    } cases[] = {
        {"4BPP, 4-bit numbers, backdrop given", ColourMode::Bpp4, false, withBackdrop},
        {"4BPP, 4-bit numbers, no backdrop", ColourMode::Bpp4, false, withoutBackdrop},
        {"4BPP, numbers over banks", ColourMode::Bpp4, true, overlapping},
        {"8BPP, numbers over banks, backdrop given", ColourMode::Bpp8, true, withBackdrop},
        {"8BPP Text, numbers over banks", ColourMode::Bpp8Text, true, overlapping},
        {"8BPP, 4-bit numbers, no backdrop", ColourMode::Bpp8, false, withoutBackdrop},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QImage numbers = Numbers(c.eightBitNumbers);
        RealColourTiles real;
        real.setSource(Tiles(numbers), Placed(c.files).colours(), c.mode);
        ASSERT_TRUE(real.isUsable());
        ExpectCells(real, numbers, c.mode, c.files);
    }
}

TEST(RealColourTiles, MarkerTwinsOnlyWhereTheMarkerShows)
{
    const QImage numbers = Numbers(false);
    RealColourTiles real;
    real.setSource(Tiles(numbers), Placed({{13, Colours(16, 1)}}).colours(), ColourMode::Bpp4);
    EXPECT_FALSE(real.showsMarker(13));
    // Equal cache keys mean the same image data, not just equal pixels, so no second picture was
    // made for a bank without the marker.
    EXPECT_EQ(real.picture(13, true).cacheKey(), real.picture(13, false).cacheKey());
    EXPECT_TRUE(real.showsMarker(2));
    EXPECT_NE(real.picture(2, true), real.picture(2, false));
    // Banks without colours all show the same checks.
    EXPECT_EQ(real.picture(2).cacheKey(), real.picture(7).cacheKey());

    // In 8BPP the numbers 0 to 15 lie in bank 0 alone.
    real.setSource(Tiles(numbers), Placed({{0, Colours(16, 1)}}).colours(), ColourMode::Bpp8);
    EXPECT_FALSE(real.showsMarker(0));
    EXPECT_EQ(real.picture(5, true).cacheKey(), real.picture(0).cacheKey());
    // These numbers reach banks that no file gives, such as bank 5 in tile 1, so the marker shows
    // even when bank 0 is asked for.
    real.setSource(Tiles(Numbers(true)), Placed({{0, Colours(16, 1)}}).colours(), ColourMode::Bpp8);
    EXPECT_TRUE(real.showsMarker(0));
}

TEST(RealColourTiles, PicturesAreKeptUntilTheirSourceChanges)
{
    const TileSet tiles = Tiles(Numbers(false));
    const PaletteColours colours = Placed({{13, Colours(16, 1)}}).colours();
    RealColourTiles real;
    real.setSource(tiles, colours, ColourMode::Bpp4);
    const qint64 first = real.picture(13).cacheKey();
    // Setting an equal source again must keep the pictures; one drawn anew would have another key
    // even with the same pixels.
    real.setSource(tiles, colours, ColourMode::Bpp4);
    EXPECT_EQ(real.picture(13).cacheKey(), first);

    // The same bank is given and only its colour values differ, so comparing the banks alone would
    // miss the change.
    real.setSource(tiles, Placed({{13, Colours(16, 2)}}).colours(), ColourMode::Bpp4);
    EXPECT_NE(real.picture(13).cacheKey(), first);
    // The first tile has number (1 * 5) % 16 = 5 at this pixel.
    EXPECT_EQ(real.picture(13).pixel(1, 0), Colours(16, 2)[1 * 5 % 16]);

    TileSet changed = tiles;
    // Writing through scanLine detaches the copied image, so tiles keeps its 5 here and only
    // changed gets 0.
    changed.colourNumbers.scanLine(0)[1] = 0;
    real.setSource(changed, colours, ColourMode::Bpp4);
    EXPECT_EQ(real.picture(13).pixel(1, 0), qRgb(0, 0, 0)); // colour 0 of the set, which no file gives

    const TileSet view = real.tileSet(13);
    EXPECT_EQ(view.tileCount, tiles.tileCount);
    EXPECT_EQ(view.picture, real.picture(13));
}

TEST(RealColourTiles, NothingToDrawWithoutNumbers)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(0);
    RealColourTiles real;
    // The tile set is made without colour numbers, so the palette has nothing to colour although
    // bank 0 is given.
    real.setSource(TileSet::FromPicture(picture), Placed({{0, Colours(16, 1)}}).colours(), ColourMode::Bpp4);
    EXPECT_FALSE(real.isUsable());
    EXPECT_TRUE(real.picture(0).isNull());
    EXPECT_EQ(real.tileSet(0).tileCount, 0);

    // With a usable source, a bank outside 0 to 15 still gives a null picture, not that of a
    // neighbouring bank.
    real.setSource(Tiles(Numbers(false)), Placed({{0, Colours(16, 1)}}).colours(), ColourMode::Bpp4);
    EXPECT_TRUE(real.picture(16).isNull());
    EXPECT_TRUE(real.picture(-1).isNull());
}

} // namespace
