#pragma once
// The map drawn in the console's colours: the tile set recoloured for each palette bank, and for
// the drawing loop the origins of every tile in each bank's picture, both kept until the tile set,
// the palettes or the mode change. A cell then costs the loop one look-up more than in the tile
// set's own colours: its entry's mirror and palette bits name the table its tile is taken from.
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

    struct Table {
        bool built = false;
        qint64 pictureKey = 0; // the picture's QImage::cacheKey when the table was made
        std::array<TileSource, kTileNumbers> sources;
    };
    const TileSource *tableFor(int slot);

    RealColourTiles tiles_;
    ColourMode mode_ = ColourMode::Bpp4;
    std::vector<Table> tables_ = std::vector<Table>(kSlots); // 512 KiB: not on the stack
    std::array<const TileSource *, kDrawEntryFlagValues> byFlags_{};
    std::array<std::uint32_t, kDrawCellSide * kDrawCellSide> emptyPixels_{};
};
