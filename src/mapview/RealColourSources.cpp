// The tables of tile origins in the recoloured tiles, made for the banks a render uses.
#include "mapview/RealColourSources.h"

#include "mapview/TileDrawing.h"

#include <cstring>

void RealColourSources::setSource(const TileSet &tiles, const PaletteColours &colours, ColourMode mode)
{
    // The pictures are made again for anything new (RealColourTiles), and so are the tables: a
    // picture, once made, stays until then.
    const qint64 numbersKey = tiles.isIndexed() ? tiles.colourNumbers.cacheKey() : 0;
    // QImage gives changed pixels a new cacheKey, so comparing keys stands in for comparing
    // pictures; a tile set without colour numbers counts as key 0.
    if (numbersKey != numbersKey_ || tiles.tileCount != tileCount_ || colours != colours_ || mode != mode_) {
        dropTables();
        numbersKey_ = numbersKey;
        tileCount_ = tiles.tileCount;
        colours_ = colours;
        mode_ = mode;
    }
    tiles_.setSource(tiles, colours, mode);
}

void RealColourSources::dropTables()
{
    // Only the flags and the count are reset. Old pointers stay in the tables, but tableFor fills
    // a table again before handing it out.
    for (Table &table : tables_)
        table.built = false;
    packedCount_ = 0;
}

int RealColourSources::slotOf(unsigned flags, ColourMode mode)
{
    // Flags 13 (binary 001101) in 4BPP mean the horizontal mirror alone and bank 13 >> 2 = 3, so
    // the slot is 2 * 3 + 1 = 7.
    const bool swapped = FlipsSwapMarker(flags & 1, flags & 2);
    const int bank = mode == ColourMode::Bpp4 ? int(flags >> 2) & (kPaletteCount - 1) : 0;
    return 2 * bank + (swapped ? 1 : 0);
}

const RealColourSources::PackedTiles &RealColourSources::packedFor(const QImage &picture)
{
    for (std::size_t i = 0; i < packedCount_; ++i)
        if (packed_[i].pictureKey == picture.cacheKey())
            return packed_[i];
    // Elements past packedCount_ are left from dropped pictures and are used again before the
    // vector grows.
    if (packedCount_ == packed_.size())
        packed_.emplace_back();
    PackedTiles &packed = packed_[packedCount_++];
    packed.pictureKey = picture.cacheKey();
    const int perRow = picture.width() / kTileSize;
    // A picture narrower than one tile gives perRow 0 and so no tiles, which keeps the divisions
    // by perRow below from running.
    const int tiles = std::min(kTileNumbers, perRow * (picture.height() / kTileSize));
    packed.pixels.resize(std::size_t(std::max(tiles, 0)) * kTilePixels);
    const uchar *bits = tiles > 0 ? picture.constBits() : nullptr;
    const qsizetype stride = picture.bytesPerLine();
    for (int t = 0; t < tiles; ++t) {
        std::uint32_t *to = packed.pixels.data() + std::size_t(t) * kTilePixels;
        // With 32 tiles per row, tile 35 is in tile row 1, column 3: it starts 8 strides and 3 *
        // 32 = 96 bytes in.
        const uchar *from = bits + qsizetype(t / perRow) * kTileSize * stride + qsizetype(t % perRow) * kDrawCellRowBytes;
        for (int row = 0; row < kTileSize; ++row, from += stride)
            std::memcpy(to + row * kTileSize, from, kDrawCellRowBytes);
    }
    return packed;
}

const TileSource *RealColourSources::tableFor(int slot)
{
    Table &table = tables_[std::size_t(slot)];
    if (table.built)
        return table.sources.data();
    // This undoes slotOf: slot 7 asks for bank 3 with the marker's checks swapped.
    const QImage &picture = tiles_.picture(slot / 2, slot % 2 == 1);
    // packed_ may grow and move its elements: the tables point into the pixels' own memory,
    // which moves with none of them.
    const PackedTiles &packed = packedFor(picture);
    const std::size_t packedTiles = packed.pixels.size() / kTilePixels;
    const TileSource empty{reinterpret_cast<const unsigned char *>(emptyPixels_.data()), kDrawCellRowBytes};
    for (std::size_t t = 0; t < std::size_t(kTileNumbers); ++t)
        table.sources[t] = t < packedTiles
                             ? TileSource{reinterpret_cast<const unsigned char *>(packed.pixels.data() + t * kTilePixels),
                                          kDrawCellRowBytes}
                             : empty;
    table.built = true;
    return table.sources.data();
}

const TileSource *const *RealColourSources::sourcesFor(std::uint64_t usedFlags, std::uint32_t emptyPixel)
{
    // Kept tables point here for tiles without a picture, so refilling in place gives them the new
    // empty colour without a rebuild.
    emptyPixels_.fill(emptyPixel);
    const TileSource *first = tableFor(slotOf(0, mode_));
    // Values not asked for share the table of value 0, so no pointer is null or left from an
    // earlier call.
    byFlags_.fill(first);
    for (unsigned flags = 1; flags < unsigned(kDrawEntryFlagValues); ++flags)
        if ((usedFlags >> flags) & 1)
            byFlags_[flags] = tableFor(slotOf(flags, mode_));
    return byFlags_.data();
}
