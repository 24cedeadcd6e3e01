// The map drawing loop. It runs for every scroll and edit of a map of up to 1024 x 1024 cells,
// so it works on raw scanlines: one detach of the target, one table of tile origins per render,
// entries decoded with the bit masks, and rows of eight pixels moved with memcpy.
#include "mapview/MapRenderer.h"

#include "mapdata/MapEntry.h"
#include "mapview/TileDrawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

using Pixel = std::uint32_t;
constexpr qsizetype kTileRowBytes = kTileSize * qsizetype(sizeof(Pixel));
constexpr int kFlipShift = 10; // the horizontal bit; the vertical bit follows it
static_assert(kHFlipBit == 1u << kFlipShift && kVFlipBit == 1u << (kFlipShift + 1));
constexpr unsigned kFlipH = 1;
constexpr unsigned kFlipV = 2;

// Where one tile's pixels are read from: a tile of the tile set, or the empty cell.
struct TileSource {
    const uchar *origin;
    qsizetype stride;
};

inline void CopyRowReversed(Pixel *to, const Pixel *from)
{
    const Pixel p0 = from[0], p1 = from[1], p2 = from[2], p3 = from[3];
    const Pixel p4 = from[4], p5 = from[5], p6 = from[6], p7 = from[7];
    to[0] = p7;
    to[1] = p6;
    to[2] = p5;
    to[3] = p4;
    to[4] = p3;
    to[5] = p2;
    to[6] = p1;
    to[7] = p0;
}

// Draws one whole 8x8 cell at to (stride toStride) from source, mirrored by flip (kFlipH/kFlipV).
inline void DrawCell(uchar *to, qsizetype toStride, const TileSource &source, unsigned flip)
{
    const uchar *from = source.origin;
    qsizetype fromStride = source.stride;
    if (flip & kFlipV) {
        from += (kTileSize - 1) * fromStride;
        fromStride = -fromStride;
    }
    if (flip & kFlipH) {
        for (int y = 0; y < kTileSize; ++y, to += toStride, from += fromStride)
            CopyRowReversed(reinterpret_cast<Pixel *>(to), reinterpret_cast<const Pixel *>(from));
    } else {
        for (int y = 0; y < kTileSize; ++y, to += toStride, from += fromStride)
            std::memcpy(to, from, kTileRowBytes);
    }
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

        const Pixel emptyValue =
            targetFormat == QImage::Format_RGB32 ? (emptyColour | 0xFF000000u) : emptyColour;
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

    const TileSource &operator[](unsigned tile) const { return sources_[tile]; }
    qint64 tileCount() const { return tileCount_; }

private:
    QImage converted_;
    qint64 tileCount_ = 0;
    Pixel emptyPixels_[kTileSize * kTileSize];
    std::array<TileSource, kTileMask + 1> sources_;
};

// Readies a target for drawing: a 32-bit image.
void MakeDrawable(QImage &target)
{
    if (!target.isNull() && target.depth() != 32)
        target = target.convertToFormat(QImage::Format_RGB32);
}

} // namespace

MapRenderResult RenderMapImage(QImage &target, ByteBuffer &mapData, ColourMode mode,
                               const TileSet &tileSet, QRgb emptyColour,
                               const std::function<bool()> &askReplace)
{
    MapRenderResult result;

    MakeDrawable(target);
    const TileSources sources(tileSet, target.format(), emptyColour);
    const qint64 tileCount = sources.tileCount();
    const int columns = target.width() / kTileSize;
    const int rows = target.height() / kTileSize;
    const qint64 cells = qint64(columns) * rows;
    // The one detach of the target, before any pixel is written.
    uchar *const targetBits = cells > 0 ? target.bits() : nullptr;
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype cellRowBytes = kTileSize * targetStride;

    // Walks the cells of the view in entry order.
    uchar *rowStart = targetBits;
    uchar *cell = targetBits;
    int column = 0;
    auto nextCell = [&] {
        if (++column == columns) {
            column = 0;
            rowStart += cellRowBytes;
            cell = rowStart;
        } else {
            cell += kTileRowBytes;
        }
    };

    if (!HasSixteenBitEntries(mode)) {
        const std::size_t count = std::min<std::size_t>(std::size_t(cells), mapData.size());
        const std::uint8_t *data = mapData.data();
        for (std::size_t i = 0; i < count; ++i) {
            DrawCell(cell, targetStride, sources[data[i]], 0);
            nextCell();
        }
        return result;
    }

    const std::size_t count = mapData.size() / 2;
    const std::size_t drawn = std::min<std::size_t>(std::size_t(cells), count);
    const std::uint8_t *data = mapData.data();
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

    for (std::size_t i = 0; i < drawn; ++i) {
        // Read through the local pointer rather than ReadEntry: the pixel stores may alias the
        // buffer's own fields, which would make ReadEntry reload them for every cell.
        const unsigned value = unsigned(data[2 * i]) | (unsigned(data[2 * i + 1]) << 8);
        unsigned tile = value & kTileMask;
        unsigned flip = (value >> kFlipShift) & (kFlipH | kFlipV);
        int palette = int((value & kPaletteMask) >> kPaletteShift);
        if (tile > tileCount) [[unlikely]] {
            if (!replace(i))
                return MapRenderResult{true, -1, 0};
            tile = 0;
            flip = 0;
            palette = 0;
        }
        DrawCell(cell, targetStride, sources[tile], flip);
        nextCell();
        result.lastPalette = palette;
    }
    // Entries past the last cell of the view are checked but not drawn.
    for (std::size_t i = drawn; i < count; ++i) {
        const unsigned tile = ReadEntry(mapData, i, mode) & kTileMask;
        if (tile > tileCount && !replace(i))
            return MapRenderResult{true, -1, 0};
    }
    return result;
}

void RenderMapEntries(QImage &target, const ByteBuffer &mapData, ColourMode mode, const TileSet &tileSet,
                      QRgb emptyColour, const std::vector<EntrySpan> &spans)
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
    uchar *const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();

    for (const EntrySpan &span : spans) {
        const std::size_t end = std::min(entries, span.first + std::min(span.count, entries));
        for (std::size_t i = span.first; i < end; ++i) {
            const unsigned value = ReadEntry(mapData, i, mode);
            const bool wide = HasSixteenBitEntries(mode);
            const unsigned tile = wide ? value & kTileMask : value;
            const unsigned flip = wide ? (value >> kFlipShift) & (kFlipH | kFlipV) : 0;
            uchar *cell = targetBits + qsizetype(i / std::size_t(columns)) * kTileSize * targetStride
                + qsizetype(i % std::size_t(columns)) * kTileRowBytes;
            DrawCell(cell, targetStride, sources[tile], flip);
        }
    }
}
