// The tables of tile origins in the recoloured pictures, made for the banks a render uses.
#include "mapview/RealColourSources.h"

#include "mapview/TileDrawing.h"

void RealColourSources::setSource(const TileSet &tiles, const PaletteColours &colours, ColourMode mode)
{
    mode_ = mode;
    // A table is made again when its picture is another: each table knows its picture's key.
    tiles_.setSource(tiles, colours, mode);
}

int RealColourSources::slotOf(unsigned flags, ColourMode mode)
{
    const bool swapped = FlipsSwapMarker(flags & 1, flags & 2);
    const int bank = mode == ColourMode::Bpp4 ? int(flags >> 2) & (kPaletteCount - 1) : 0;
    return 2 * bank + (swapped ? 1 : 0);
}

const TileSource *RealColourSources::tableFor(int slot)
{
    Table &table = tables_[std::size_t(slot)];
    const QImage &picture = tiles_.picture(slot / 2, slot % 2 == 1);
    if (table.built && table.pictureKey == picture.cacheKey())
        return table.sources.data();

    const TileSource empty{reinterpret_cast<const unsigned char *>(emptyPixels_.data()), kDrawCellRowBytes};
    const int perRow = picture.width() / kTileSize;
    const qint64 pictured = qint64(perRow) * (picture.height() / kTileSize);
    const uchar *bits = pictured > 0 ? picture.constBits() : nullptr;
    const qsizetype stride = picture.bytesPerLine();
    for (int t = 0; t < kTileNumbers; ++t)
        table.sources[std::size_t(t)] =
            t < pictured ? TileSource{bits + qsizetype(t / perRow) * kTileSize * stride
                                          + qsizetype(t % perRow) * kDrawCellRowBytes,
                                      stride}
                         : empty;
    table.built = true;
    table.pictureKey = picture.cacheKey();
    return table.sources.data();
}

const TileSource *const *RealColourSources::sourcesFor(std::uint64_t usedFlags, std::uint32_t emptyPixel)
{
    emptyPixels_.fill(emptyPixel);
    const TileSource *first = tableFor(slotOf(0, mode_));
    byFlags_.fill(first);
    for (unsigned flags = 1; flags < unsigned(kDrawEntryFlagValues); ++flags)
        if ((usedFlags >> flags) & 1)
            byFlags_[flags] = tableFor(slotOf(flags, mode_));
    return byFlags_.data();
}
