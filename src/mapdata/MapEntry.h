#pragma once
// One GBA text-mode screen entry: tile number, two mirror bits and a palette, stored little-endian.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QString>
#include <cstddef>
#include <cstdint>

constexpr std::uint16_t kTileMask = 0x03FF;
constexpr std::uint16_t kHFlipBit = 0x0400;
constexpr std::uint16_t kVFlipBit = 0x0800;
constexpr std::uint16_t kPaletteMask = 0xF000;
constexpr int kPaletteShift = 12;
constexpr int kPaletteCount = 16;

// Two binary digits, vertical mirror first: "00", "01" (horizontal), "10" (vertical), "11".
// The empty text counts as "00".
using FlipCode = QString;

struct MapEntry {
    int tileNumber = 0; // 0..1023
    FlipCode flip = QStringLiteral("00");
    int palette = 0;    // 0..15
};

// The flip code of the two mirror check boxes.
FlipCode FlipCodeFor(bool horizontal, bool vertical);
// The flip code's digits read as a decimal number: 0, 1, 10 or 11 (the argument of FlipPicture).
int flipNumber(const FlipCode &code);
bool FlipsHorizontally(const FlipCode &code);
bool FlipsVertically(const FlipCode &code);

// Only the low 10 bits of the tile number are kept, as the console reads them.
std::uint16_t EncodeMapEntry(int tileNumber, const FlipCode &flip, int palette);
MapEntry DecodeMapEntry(std::uint16_t value);
MapEntry DecodeMapEntry(std::uint8_t lowByte, std::uint8_t highByte);
// The palette lives in the upper nibble of the high byte; the low byte is never touched.
std::uint8_t SetEntryPalette(std::uint8_t highByte, int palette);
qint64 EntryOffset(int column, int row, int mapWidth, int bytesPerEntry);

// Entry number n of a map buffer as the console stores it: with 16-bit entries the two bytes at
// 2n, low byte first; in 8BPP the byte at n. An entry that does not lie wholly inside the buffer reads as 0.
// Inline: the renderer reads every entry of a map through it.
inline std::uint16_t ReadEntry(const ByteBuffer &data, std::size_t n, ColourMode mode)
{
    if (!HasSixteenBitEntries(mode))
        return n < data.size() ? data[n] : 0;
    if (n >= data.size() / 2)
        return 0;
    return static_cast<std::uint16_t>(data[2 * n] | (data[2 * n + 1] << 8));
}

// Stores value as entry number n, in 8BPP only its low byte. An entry that does not lie wholly
// inside the buffer is not written, and false is returned; the buffer never grows.
inline bool WriteEntry(ByteBuffer &data, std::size_t n, std::uint16_t value, ColourMode mode)
{
    if (!HasSixteenBitEntries(mode)) {
        if (n >= data.size())
            return false;
        data[n] = static_cast<std::uint8_t>(value);
        return true;
    }
    if (n >= data.size() / 2)
        return false;
    data[2 * n] = static_cast<std::uint8_t>(value & 0xFF);
    data[2 * n + 1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}
