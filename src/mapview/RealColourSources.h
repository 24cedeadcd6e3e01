#pragma once
// The map drawn in the console's colours: the tile set recoloured for each palette bank, and for
// the drawing loop every tile of each bank's picture copied into 256 bytes of its own, both kept
// until the tile set, the palettes or the mode change. A cell then costs the loop one look-up more
// than in the tile set's own colours (its entry's mirror and palette bits name the table its tile
// is taken from), and its eight rows are read from four whole cache lines rather than from eight
// rows of a picture far apart: with sixteen banks the tiles a map uses fill far more memory than
// one tile set does.
#include "mapview/MapDraw.h"
#include "palette/RealColourTiles.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

class RealColourSources {
public:
    RealColourSources() = default;
    // The tables point into the object itself.
    RealColourSources(const RealColourSources &) = delete;
    RealColourSources &operator=(const RealColourSources &) = delete;

    // Draws from these from now on; what was made for the same ones is kept.
    void setSource(const TileSet &tiles, const PaletteColours &colours, ColourMode mode);
    // Whether the tile set has colour numbers to draw from.
    bool isUsable() const { return tiles_.isUsable(); }
    ColourMode mode() const { return mode_; }
    // The recoloured pictures, which the tile set view and the selection also show.
    RealColourTiles &tiles() { return tiles_; }

    // For the drawing loop (MapDrawRun::sourcesByFlags): the table of every value of a 16-bit
    // entry's top six bits, the first alone serving one-byte entries. Bit v of usedFlags asks for
    // the table of value v; the table of value 0 is always made, the value a replaced entry gets.
    // The others may point anywhere valid and must not be used. Tile numbers without a whole
    // picture show emptyPixel, the word the target stores for the empty cell. Valid until the
    // next call.
    const TileSource *const *sourcesFor(std::uint64_t usedFlags, std::uint32_t emptyPixel);

    // The table a value of the top six bits takes its tiles from: 2 * bank + 1 where the marker's
    // checks are swapped (cells mirrored one way), 2 * bank otherwise. The bank is 0 in the modes
    // whose tiles take no palette.
    static int slotOf(unsigned flags, ColourMode mode);

private:
    static constexpr int kSlots = 2 * kPaletteCount;
    static constexpr int kTileNumbers = int(kDrawTileMask) + 1;
    static constexpr int kTilePixels = kDrawCellSide * kDrawCellSide;

    // A picture's tiles one after the other, each row by row.
    struct PackedTiles {
        qint64 pictureKey = 0; // the picture's QImage::cacheKey
        std::vector<std::uint32_t> pixels;
    };
    struct Table {
        bool built = false;
        std::array<TileSource, kTileNumbers> sources;
    };
    const TileSource *tableFor(int slot);
    const PackedTiles &packedFor(const QImage &picture);
    void dropTables();

    RealColourTiles tiles_;
    // What the tables were made for.
    qint64 numbersKey_ = 0;
    qint64 tileCount_ = 0;
    PaletteColours colours_;
    ColourMode mode_ = ColourMode::Bpp4;

    std::vector<Table> tables_ = std::vector<Table>(kSlots); // 512 KiB: not on the stack
    // One for each picture the tables use, the first packedCount_; pictures shared by several
    // banks are packed once. Those dropped keep their memory for the next pictures, which are as
    // big: a palette change packs into memory already there.
    std::vector<PackedTiles> packed_;
    std::size_t packedCount_ = 0;
    std::array<const TileSource *, kDrawEntryFlagValues> byFlags_{};
    std::array<std::uint32_t, kTilePixels> emptyPixels_{};
};
