#pragma once
// Colours as the console stores them: 5 bits a channel, red in bits 0 to 4, green in 5 to 9 and
// blue in 10 to 14. A picture's 8-bit colours are compared in this form, so that two colours the
// console cannot tell apart are one colour.
#include <QRgb>

#include <cstdint>

using ConsoleColour = std::uint16_t;

// The number of colours the console can show.
constexpr int kConsoleColours = 1 << 15;

// Each channel's top 5 bits: value >> 3, which undoes every usual widening of 5 bits to 8.
constexpr ConsoleColour ToConsoleColour(QRgb colour)
{
    return ConsoleColour(((colour >> 19) & 0x1Fu) | ((colour >> 6) & 0x3E0u) | ((colour << 7) & 0x7C00u));
}

// A 5-bit channel as 8 bits: v * 255 / 31, rounded down, as the palette files are read.
constexpr int WidenChannel(unsigned fiveBits)
{
    return int(fiveBits * 255 / 31);
}

// The opaque 8-bit colour a console colour is written as.
constexpr QRgb WidenConsoleColour(ConsoleColour colour)
{
    return 0xFF000000u | QRgb(WidenChannel(colour & 0x1Fu)) << 16 | QRgb(WidenChannel((colour >> 5) & 0x1Fu)) << 8
         | QRgb(WidenChannel((colour >> 10) & 0x1Fu));
}

// Whether two colours are the same on the console.
constexpr bool SameOnConsole(QRgb a, QRgb b)
{
    return ToConsoleColour(a) == ToConsoleColour(b);
}
