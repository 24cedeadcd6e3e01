#pragma once
// The two kinds of GBA text background map: 16-bit entries (4BPP) and 8-bit entries (8BPP).

enum class ColourMode { Bpp4, Bpp8 };

constexpr int BytesPerEntry(ColourMode mode) { return mode == ColourMode::Bpp4 ? 2 : 1; }
constexpr int MaxTiles(ColourMode mode) { return mode == ColourMode::Bpp4 ? 1024 : 256; }
