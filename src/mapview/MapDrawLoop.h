#pragma once
// The body of the map view's drawing loop, compiled once into each build's own file. Everything
// here has internal linkage: each build keeps its own machine code, and no function compiled for
// AVX2 can stand in for one the plain build calls.
#include "mapview/MapDraw.h"

#include <cstdint>
#include <cstring>

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace {

using DrawPixel = std::uint32_t;
constexpr unsigned kDrawFlipH = 1;
constexpr unsigned kDrawFlipV = 2;

inline void CopyRowReversed(DrawPixel *to, const DrawPixel *from)
{
    const DrawPixel p0 = from[0], p1 = from[1], p2 = from[2], p3 = from[3];
    const DrawPixel p4 = from[4], p5 = from[5], p6 = from[6], p7 = from[7];
    to[0] = p7;
    to[1] = p6;
    to[2] = p5;
    to[3] = p4;
    to[4] = p3;
    to[5] = p2;
    to[6] = p1;
    to[7] = p0;
}

// Draws one whole 8x8 cell at to (stride toStride) from source, mirrored by flip.
inline void DrawCell(unsigned char *to, std::ptrdiff_t toStride, const TileSource &source,
                     unsigned flip)
{
    const unsigned char *from = source.origin;
    std::ptrdiff_t fromStride = source.stride;
    if (flip & kDrawFlipV) {
        from += (kDrawCellSide - 1) * fromStride;
        fromStride = -fromStride;
    }
    if (flip & kDrawFlipH) {
        for (int y = 0; y < kDrawCellSide; ++y, to += toStride, from += fromStride)
            CopyRowReversed(reinterpret_cast<DrawPixel *>(to),
                            reinterpret_cast<const DrawPixel *>(from));
    } else {
        for (int y = 0; y < kDrawCellSide; ++y, to += toStride, from += fromStride)
            std::memcpy(to, from, kDrawCellRowBytes);
    }
}

// Walks the cells of the view in entry order.
class CellWalk {
public:
    explicit CellWalk(const MapDrawRun &run)
        : columns_(std::size_t(run.columns)), cellRowBytes_(kDrawCellSide * run.stride),
          column_(run.first % columns_),
          rowStart_(run.bits + std::ptrdiff_t(run.first / columns_) * cellRowBytes_),
          cell_(rowStart_ + std::ptrdiff_t(column_) * kDrawCellRowBytes)
    {
    }

    unsigned char *cell() const { return cell_; }
    void next()
    {
        if (++column_ == columns_) {
            column_ = 0;
            rowStart_ += cellRowBytes_;
            cell_ = rowStart_;
        } else {
            cell_ += kDrawCellRowBytes;
        }
    }

private:
    std::size_t columns_;
    std::ptrdiff_t cellRowBytes_;
    std::size_t column_;
    unsigned char *rowStart_;
    unsigned char *cell_;
};

// How many cells ahead the tiles of the console's colours are asked for: their sixteen banks of
// tiles fill far more memory than the tile set's own picture, and most of it sits beyond the
// nearer caches when a cell wants it.
constexpr std::size_t kDrawPrefetchCells = 6;

// Asks for the 256 bytes of a packed tile (four cache lines) ahead of their use.
inline void PrefetchTile(const unsigned char *tile)
{
#if defined(__GNUC__) || defined(__clang__)
    for (int line = 0; line < 4; ++line)
        __builtin_prefetch(tile + 64 * line);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
    for (int line = 0; line < 4; ++line)
        _mm_prefetch(reinterpret_cast<const char *>(tile + 64 * line), _MM_HINT_T0);
#else
    (void)tile;
#endif
}

// The entries of a run whose tiles come from the one table of sources, or (byFlags) from the
// table of each entry's mirror and palette bits. The run is a copy of its own, which the pixel
// stores cannot reach, so nothing is read again for every cell.
template <bool byFlags> inline std::size_t DrawMapEntriesFrom(const MapDrawRun run)
{
    CellWalk walk(run);
    const std::uint8_t *data = run.entries;
    if (!run.wide) {
        const TileSource *sources = byFlags ? run.sourcesByFlags[0] : run.sources;
        for (std::size_t i = run.first; i < run.end; ++i, walk.next())
            DrawCell(walk.cell(), run.stride, sources[data[i]], 0);
        return run.end;
    }
    for (std::size_t i = run.first; i < run.end; ++i, walk.next()) {
        const unsigned value = unsigned(data[2 * i]) | (unsigned(data[2 * i + 1]) << 8);
        const unsigned tile = value & kDrawTileMask;
        if (tile > run.highestTile) [[unlikely]]
            return i;
        const unsigned flags = value >> kDrawFlipShift;
        if constexpr (byFlags) {
            if (const std::size_t ahead = i + kDrawPrefetchCells; ahead < run.end) {
                const unsigned later = unsigned(data[2 * ahead]) | (unsigned(data[2 * ahead + 1]) << 8);
                PrefetchTile(run.sourcesByFlags[later >> kDrawFlipShift][later & kDrawTileMask].origin);
            }
        }
        const TileSource &source = byFlags ? run.sourcesByFlags[flags][tile] : run.sources[tile];
        DrawCell(walk.cell(), run.stride, source, flags & (kDrawFlipH | kDrawFlipV));
    }
    return run.end;
}

inline std::size_t DrawMapEntriesLoop(const MapDrawRun &run)
{
    if (run.first >= run.end)
        return run.end; // a view without cells may have no pixels and no columns
    return run.sourcesByFlags ? DrawMapEntriesFrom<true>(run) : DrawMapEntriesFrom<false>(run);
}

} // namespace
