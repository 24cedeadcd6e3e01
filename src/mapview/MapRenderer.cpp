// The map drawing. It runs for every scroll and edit of a map of up to 1024 x 1024 cells, so it
// works on raw scanlines: one detach of the target, one table of tile origins per render (in the
// console's colours the kept tables of the banks the entries use), and the cells drawn by the
// build of the drawing loop that suits the processor (MapDraw.h).
#include "mapview/MapRenderer.h"

#include "mapdata/MapEntry.h"
#include "mapview/MapDraw.h"
#include "mapview/RealColourSources.h"
#include "mapview/TileDrawing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Pixel = std::uint32_t;
constexpr qsizetype kTileRowBytes = kDrawCellRowBytes;
static_assert(kTileSize == kDrawCellSide && kTileRowBytes == kTileSize * qsizetype(sizeof(Pixel)));
static_assert(kTileMask == kDrawTileMask && kHFlipBit == 1u << kDrawFlipShift
              && kVFlipBit == 1u << (kDrawFlipShift + 1));

// The word a target of the format stores for the empty cell's colour.
std::uint32_t EmptyPixel(QImage::Format targetFormat, QRgb emptyColour)
{
    return targetFormat == QImage::Format_RGB32 ? (emptyColour | 0xFF000000u) : emptyColour;
}

// The tile set readied for drawing: the origin of every tile number an entry can hold, the
// numbers without a whole tile picture pointing at the empty cell.
class TileSources {
public:
    TileSources(const TileSet &tileSet, QImage::Format targetFormat, QRgb emptyColour)
    {
        const QImage *tiles = &tileSet.picture;
        if (!tiles->isNull() && tiles->depth() != 32) {
            converted_ = tiles->convertToFormat(QImage::Format_RGB32);
            tiles = &converted_;
        }
        tileCount_ = tileSet.tileCount;
        const int perRow = tiles->width() / kTileSize;
        const int tileRows = tiles->height() / kTileSize;
        const qint64 pictured = qint64(perRow) * tileRows; // tiles that have a whole picture

        const Pixel emptyValue = EmptyPixel(targetFormat, emptyColour);
        for (Pixel &p : emptyPixels_)
            p = emptyValue;
        const TileSource emptyTile{reinterpret_cast<const uchar *>(emptyPixels_), kTileRowBytes};
        const uchar *tileBits = pictured > 0 ? tiles->constBits() : nullptr;
        const qsizetype tileStride = tiles->bytesPerLine();
        for (int t = 0; t <= int(kTileMask); ++t) {
            if (t < pictured)
                sources_[t] = {tileBits + (t / perRow) * kTileSize * tileStride + (t % perRow) * kTileRowBytes,
                               tileStride};
            else
                sources_[t] = emptyTile;
        }
    }
    TileSources(const TileSources &) = delete;
    TileSources &operator=(const TileSources &) = delete;

    const TileSource *data() const { return sources_.data(); }
    qint64 tileCount() const { return tileCount_; }

private:
    QImage converted_;
    qint64 tileCount_ = 0;
    Pixel emptyPixels_[kTileSize * kTileSize];
    std::array<TileSource, kTileMask + 1> sources_;
};

// The values of the top six bits (mirrors and palette) that entries first to end - 1 hold, bit v
// for value v; one-byte entries have none but 0.
std::uint64_t UsedEntryFlags(const ByteBuffer &mapData, bool wide, std::size_t first, std::size_t end)
{
    if (!wide)
        return 1;
    std::uint64_t used = 1;
    const std::uint8_t *data = mapData.data();
    for (std::size_t i = first; i < end; ++i)
        used |= std::uint64_t(1) << (data[2 * i + 1] >> (kDrawFlipShift - 8));
    return used;
}

// Readies a target for drawing: a 32-bit image.
void MakeDrawable(QImage &target)
{
    if (!target.isNull() && target.depth() != 32)
        target = target.convertToFormat(QImage::Format_RGB32);
}

} // namespace

MapRenderResult RenderMapImage(QImage &target, ByteBuffer &mapData, ColourMode mode,
                               const TileSet &tileSet, QRgb emptyColour,
                               const std::function<bool()> &askReplace, RealColourSources *realColours)
{
    MapRenderResult result;

    MakeDrawable(target);
    const TileSources sources(tileSet, target.format(), emptyColour);
    const qint64 tileCount = sources.tileCount();
    const int columns = target.width() / kTileSize;
    const int rows = target.height() / kTileSize;
    const qint64 cells = qint64(columns) * rows;
    const MapDrawFunction draw = MapDrawFor(ActiveSimdBuild());
    MapDrawRun run;
    // The one detach of the target, before any pixel is written.
    run.bits = cells > 0 ? target.bits() : nullptr;
    run.stride = target.bytesPerLine();
    run.columns = columns;
    run.sources = sources.data();
    run.entries = mapData.data();
    run.wide = HasSixteenBitEntries(mode);
    const std::size_t drawn = std::min<std::size_t>(std::size_t(cells), mapData.size() / std::size_t(BytesPerEntry(mode)));
    if (realColours && realColours->isUsable())
        run.sourcesByFlags = realColours->sourcesFor(UsedEntryFlags(mapData, run.wide, 0, drawn),
                                                     EmptyPixel(target.format(), emptyColour));

    if (!run.wide) {
        run.end = drawn;
        draw(run);
        return result;
    }

    const std::size_t count = mapData.size() / 2;
    bool asked = false;
    // Out of range entries are rare: this returns false when the user cancels.
    auto replace = [&](std::size_t i) {
        if (!asked) {
            asked = true;
            if (askReplace && !askReplace())
                return false;
        }
        WriteEntry(mapData, i, 0, mode);
        ++result.replacedEntries;
        return true;
    };

    // The loop stops at every out-of-range entry; once replaced, the entry is drawn alone as
    // tile 0, whatever the tile count, and the loop goes on after it.
    run.highestTile = tileCount;
    run.end = drawn;
    for (std::size_t next = draw(run); next < drawn; next = draw(run)) {
        if (!replace(next))
            return MapRenderResult{true, -1, 0};
        MapDrawRun replaced = run;
        replaced.first = next;
        replaced.end = next + 1;
        replaced.highestTile = kTileMask;
        draw(replaced);
        run.first = next + 1;
    }
    if (drawn > 0)
        result.lastPalette =
            int((ReadEntry(mapData, drawn - 1, mode) & kPaletteMask) >> kPaletteShift);
    // Entries past the last cell of the view are checked but not drawn.
    for (std::size_t i = drawn; i < count; ++i) {
        const unsigned tile = ReadEntry(mapData, i, mode) & kTileMask;
        if (tile > tileCount && !replace(i))
            return MapRenderResult{true, -1, 0};
    }
    return result;
}

void RenderMapEntries(QImage &target, const ByteBuffer &mapData, ColourMode mode, const TileSet &tileSet,
                      QRgb emptyColour, const std::vector<EntrySpan> &spans, RealColourSources *realColours)
{
    MakeDrawable(target);
    const int columns = target.width() / kTileSize;
    const int rows = target.height() / kTileSize;
    const std::size_t cells = std::size_t(columns) * std::size_t(rows);
    const int bytesPerEntry = BytesPerEntry(mode);
    const std::size_t entries = std::min(cells, mapData.size() / std::size_t(bytesPerEntry));
    if (entries == 0 || spans.empty())
        return;
    const TileSources sources(tileSet, target.format(), emptyColour);
    const MapDrawFunction draw = MapDrawFor(ActiveSimdBuild());
    MapDrawRun run;
    run.bits = target.bits();
    run.stride = target.bytesPerLine();
    run.columns = columns;
    run.sources = sources.data();
    run.entries = mapData.data();
    run.wide = HasSixteenBitEntries(mode);
    if (realColours && realColours->isUsable()) {
        std::uint64_t used = 1;
        for (const EntrySpan &span : spans)
            if (span.first < entries)
                used |= UsedEntryFlags(mapData, run.wide, span.first,
                                       span.first + std::min(span.count, entries - span.first));
        run.sourcesByFlags = realColours->sourcesFor(used, EmptyPixel(target.format(), emptyColour));
    }
    for (const EntrySpan &span : spans) {
        if (span.first >= entries)
            continue;
        run.first = span.first;
        run.end = span.first + std::min(span.count, entries - span.first);
        draw(run);
    }
}
