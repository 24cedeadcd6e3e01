#pragma once
// The two kinds of GBA text background map: 16-bit entries (4BPP) and 8-bit entries (8BPP).
#include <cstdint>

enum class ColourMode { Bpp4, Bpp8 };

constexpr int BytesPerEntry(ColourMode mode) { return mode == ColourMode::Bpp4 ? 2 : 1; }
constexpr int MaxTiles(ColourMode mode) { return mode == ColourMode::Bpp4 ? 1024 : 256; }
// The bits per pixel of the mode's tiles, the depth the map shift is told: 4 or 8.
constexpr int BitsPerPixel(ColourMode mode) { return mode == ColourMode::Bpp4 ? 4 : 8; }

// Whether a tile set of width x height pixels, sides as its file header gives them, holds no more
// tiles than the mode can number. A top-down bitmap's header gives a negative height; its tiles
// count all the same, so the sides are taken without sign. Dividing each side first keeps the
// count exact for the 8-pixel multiples a loaded tile set has; comparing by division keeps it
// free of overflow for any size.
constexpr bool TileSetFitsMode(std::int64_t width, std::int64_t height, ColourMode mode)
{
    const std::uint64_t across = (width < 0 ? 0 - std::uint64_t(width) : std::uint64_t(width)) / 8;
    const std::uint64_t down = (height < 0 ? 0 - std::uint64_t(height) : std::uint64_t(height)) / 8;
    return down == 0 || across <= std::uint64_t(MaxTiles(mode)) / down;
}
