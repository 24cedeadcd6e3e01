#pragma once
// The kinds of GBA background map the editor works on. The regular ("text") backgrounds have
// 16-bit entries: tile 0..1023, two flips and a palette, with 16-colour tiles (4BPP) or with
// 256-colour tiles (8BPP Text), whose entries keep palette bits the console ignores. The rotating
// ("affine") backgrounds have 8-bit entries, the tile number alone, and at most 256 tiles (8BPP).
#include <cstdint>

enum class ColourMode { Bpp4, Bpp8, Bpp8Text };

// 2-byte little-endian entries with a 10-bit tile number and both flip bits.
constexpr bool HasSixteenBitEntries(ColourMode mode) { return mode != ColourMode::Bpp8; }
// Mirror bits in the entries, so the flip boxes and "Flip tiles only" mean something.
constexpr bool HasFlips(ColourMode mode) { return HasSixteenBitEntries(mode); }
// Palettes the console uses: 16-colour tiles only. Everything about palettes (the palette list,
// the palette map, changing all palettes) exists in this mode alone.
constexpr bool HasPalettes(ColourMode mode) { return mode == ColourMode::Bpp4; }

constexpr int BytesPerEntry(ColourMode mode) { return HasSixteenBitEntries(mode) ? 2 : 1; }
// As many tiles as an entry can number.
constexpr int MaxTiles(ColourMode mode) { return HasSixteenBitEntries(mode) ? 1024 : 256; }
// The depth the map shift is told: it moves 8 / depth bytes an entry, so a mode of 16-bit entries
// tells 4 whatever the depth of its tiles.
constexpr int ShiftDepth(ColourMode mode) { return 8 / BytesPerEntry(mode); }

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
