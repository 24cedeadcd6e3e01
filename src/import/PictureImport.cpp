// The import's steps: the picture's colours, the console's numbers for every tile in its mode,
// then the tiles matched, the map's entries and the tile set laid out.
#include "import/PictureImport.h"

#include "import/EightBitNumbering.h"
#include "import/FourBitNumbering.h"
#include "import/ImportTileSet.h"
#include "import/KeptNumbering.h"
#include "import/PictureColours.h"
#include "import/TileMatcher.h"
#include "mapdata/MapEntry.h"

namespace {

// Turns a picture into map entries and a tile set, either new or added to a loaded one. The
// options are checked first; then the loaded tiles go into the matcher, the picture's pixels get
// their console numbers, and each cell is matched against the tiles known so far. A cell without a
// match becomes a new tile, numbered after the loaded ones. A refusal at any step returns a result
// with the reason in place of a map.
ImportResult Refused(ImportFault fault)
{
    ImportResult result;
    result.refusal.fault = fault;
    return result;
}

// A colour chosen in the options wins, then the loaded palette's colour 0 if a file gives it, and
// last the picture's own. New tiles thus share colour 0 with the loaded ones unless the options
// say otherwise.
QRgb ColourZeroFor(const ImportPicture &picture, const ImportOptions &options, const LoadedTileSet *addTo)
{
    if (!options.colourZero && addTo && addTo->palette.given[0])
        return addTo->palette.colours[0];
    return PictureColourZero(picture, options.colourZero);
}

// The loaded tiles, each by its numbers within a bank (in 4BPP the colour without the bank).
void KeepLoadedTiles(const LoadedTileSet &loaded, ColourMode mode, TileMatcher &matcher)
{
    const int across = loaded.tilesPerRow();
    for (int t = 0; t < loaded.tileCount(); ++t) {
        std::uint8_t numbers[64];
        for (int y = 0; y < 8; ++y) {
            const uchar *row = loaded.numbers.constScanLine((t / across) * 8 + y) + (t % across) * 8;
            // In 4BPP, 35 becomes 3: tiles that differ only in their bank count as the same tile,
            // since the map entry names the bank.
            for (int x = 0; x < 8; ++x)
                numbers[y * 8 + x] = mode == ColourMode::Bpp4 ? row[x] % 16 : row[x];
        }
        matcher.findOrAdd(TileRowsOf(numbers), t);
    }
}

// Kept numbers ignore the loaded tile set, which holds only because ImportPictureTiles refuses
// that pair of options beforehand. Otherwise the colours are read and ranked, then numbered for
// the mode. The 4BPP numbering also gets the matcher, so the loaded tiles must be in it by now.
TileNumbering NumberTiles(const ImportPicture &picture, const ImportOptions &options, QRgb colourZero,
                          const LoadedTileSet *addTo, const TileMatcher &loadedTiles)
{
    if (options.keepNumbers)
        return NumberKeptTiles(picture, options.mode, colourZero);
    const PictureColours colours = ReadPictureColours(picture.pixels, colourZero);
    const std::vector<int> order = ColourOrder(colours, picture);
    const int highest = addTo ? addTo->highestNumber() : 0;
    if (options.mode != ColourMode::Bpp4)
        return NumberEightBitTiles(colours, order, addTo ? &addTo->palette : nullptr, highest);
    FourBitAddition addition;
    if (addTo)
        addition = {&addTo->palette, &loadedTiles, highest};
    return NumberFourBitTiles(colours, order, colourZero, addition);
}

// Packs one map entry. The tile number is masked because the map is filled before the tile limit
// is checked, and a number too large must not run into the flip and palette bits. The bank goes in
// only for modes whose entries have one.
std::uint16_t EntryFor(int tile, int mirror, int bank, ColourMode mode)
{
    std::uint16_t entry = std::uint16_t(tile & kTileMask);
    if (mirror & kMirrorHorizontal)
        entry |= kHFlipBit;
    if (mirror & kMirrorVertical)
        entry |= kVFlipBit;
    if (HasPalettes(mode))
        entry = std::uint16_t(entry | bank << kPaletteShift);
    return entry;
}

} // namespace

ImportResult ImportPictureTiles(const ImportPicture &picture, const ImportOptions &options,
                                const LoadedTileSet *addTo)
{
    // The chosen width matters only for a new tile set; when adding, the loaded set's width is
    // used.
    if (!addTo && !IsImportTileSetWidth(options.tileSetWidth))
        return Refused(ImportFault::TileSetWidth);
    if (options.keepNumbers && !picture.isIndexed())
        return Refused(ImportFault::NotIndexed);
    if (addTo && !addTo->isIndexed())
        return Refused(ImportFault::LoadedNotIndexed);
    if (options.keepNumbers && addTo)
        return Refused(ImportFault::KeepNumbersWhenAdding);

    const int across = picture.tilesAcross();
    const int tiles = across * picture.tilesDown();
    const int loadedTiles = addTo ? addTo->tileCount() : 0;
    // Room for each loaded tile, each cell of the picture and one blank tile.
    TileMatcher matcher(options.usesFlips(), std::size_t(loadedTiles + tiles + 1));
    if (addTo)
        KeepLoadedTiles(*addTo, options.mode, matcher);

    const QRgb colourZero = ColourZeroFor(picture, options, addTo);
    const TileNumbering numbering = NumberTiles(picture, options, colourZero, addTo, matcher);
    if (numbering.refusal.refused()) {
        ImportResult result;
        result.refusal = numbering.refusal;
        return result;
    }

    ImportResult result;
    result.mode = options.mode;
    result.mapSize = {across, picture.tilesDown()};
    result.loadedTiles = loadedTiles;
    result.table = numbering.table;
    result.bankCount = numbering.bankCount;
    result.colourCount = numbering.colourCount;
    result.merged = numbering.merged;

    NewTiles found;
    // The blank tile must go in before any cell to be tile 0. When adding, the low numbers belong
    // to the loaded tiles, so none is made.
    if (options.blankFirst && !addTo) {
        const TileRows blank{};
        matcher.findOrAdd(blank, 0);
        found.add(blank, 0);
    }
    result.map.assign(std::size_t(tiles) * std::size_t(BytesPerEntry(options.mode)), 0);
    for (int t = 0; t < tiles; ++t) {
        const TileRows cell = TileRowsOf(numbering.tile(t));
        const int bank = numbering.banks[std::size_t(t)];
        // The number this cell gets if it is new: with 100 loaded tiles and 3 found, 103. Getting
        // that number back from the matcher means the cell was added.
        const int next = loadedTiles + found.count();
        const TileMatcher::Match match = matcher.findOrAdd(cell, next);
        if (match.tile == next)
            found.add(cell, bank);
        // The entry takes this cell's own bank, even when the matched tile was first found with
        // another.
        WriteEntry(result.map, std::size_t(t), EntryFor(match.tile, match.mirror, bank, options.mode), options.mode);
    }
    result.newTiles = found.count();

    const int width = addTo ? addTo->tilesPerRow() : options.tileSetWidth;
    // New tiles fill whole rows: 33 of them at width 16 take 48 places, and after 64 loaded tiles
    // 112 are written. The limit applies to this padded count, not to the tiles found.
    const int written = loadedTiles + (found.count() + width - 1) / width * width;
    if (written > MaxTiles(options.mode)) {
        ImportResult refused = Refused(ImportFault::Tiles);
        refused.refusal.count = found.count();
        refused.refusal.loaded = loadedTiles;
        refused.refusal.written = written;
        refused.refusal.limit = MaxTiles(options.mode);
        return refused;
    }
    result.tileSet = LayOutTileSet(found, width, options.mode, addTo ? addTo->numbers : QImage(), result.table);
    return result;
}
