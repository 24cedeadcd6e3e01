#pragma once
// The console's colours worked out one pixel at a time, straight from the rules, for tests to hold
// the editor's drawing against: indexed tile sets whose every pixel has its own colour number,
// palette files written in each of their forms, and whole maps drawn the slow way.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <map>

namespace testsupport {

constexpr QRgb kMarkerMagenta = 0xFFFF00FF;
constexpr QRgb kMarkerBlack = 0xFF000000;

// Colours placed at a bank: colour i of the list is colour 16 * bank + i.
struct BankColours {
    int bank = 0;
    QList<QRgb> colours;
};

// count colours told apart by seed and by their place.
inline QList<QRgb> SeededColours(int count, int seed)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.append(qRgb((seed * 53) % 256, (10 + 7 * i) % 256, (250 - 3 * i) % 256));
    return colours;
}

// The colour table of an indexed picture: 256 colours none of the palettes use.
inline QList<QRgb> OwnTable()
{
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, 128));
    return table;
}

// Format_Indexed8 numbers for columns x rows tiles: 0 to 15 everywhere (fourBits), or
// 16 * bank + colour over every bank. Each tile has numbers of its own, and a pixel's number
// differs from its mirror images', so a wrong tile or mirror shows.
inline QImage TileNumbers(int columns, int rows, bool fourBits)
{
    QImage numbers(columns * 8, rows * 8, QImage::Format_Indexed8);
    numbers.setColorTable(OwnTable());
    for (int y = 0; y < numbers.height(); ++y)
        for (int x = 0; x < numbers.width(); ++x) {
            const int tile = (y / 8) * columns + x / 8;
            const int colour = (x % 8 + 3 * (y % 8) + tile) % 16;
            numbers.scanLine(y)[x] = uchar(fourBits ? colour : 16 * ((tile + x % 8 / 4 + y % 8 / 4) % 16) + colour);
        }
    return numbers;
}

// The colour of a pixel numbered n in a cell of the bank, at (x, y) of the drawn cell.
inline QRgb ConsolePixel(int n, int bank, int x, int y, ColourMode mode, const QList<BankColours> &placed)
{
    std::map<int, QRgb> given;
    for (const BankColours &file : placed)
        for (int i = 0; i < file.colours.size() && 16 * file.bank + i < 256; ++i)
            given[16 * file.bank + i] = file.colours[i] | 0xFF000000u;
    const int c = mode == ColourMode::Bpp4 ? 16 * bank + n % 16 : n;
    bool bankGiven = false;
    for (const auto &[colour, value] : given)
        bankGiven = bankGiven || colour / 16 == c / 16;
    if (!bankGiven)
        return (x + y) % 2 == 0 ? kMarkerMagenta : kMarkerBlack;
    const bool backdrop = mode == ColourMode::Bpp4 ? n % 16 == 0 : n == 0;
    const auto found = given.find(backdrop ? 0 : c);
    return found == given.end() ? kMarkerBlack : found->second;
}

// The map view of the map's columns x rows cells in the console's colours, from the tile set's
// numbers; a tile without a picture shows empty.
inline QImage ConsoleMap(const QImage &numbers, const ByteBuffer &map, int columns, int rows, ColourMode mode,
                         const QList<BankColours> &placed, QRgb empty)
{
    QImage view(columns * 8, rows * 8, QImage::Format_RGB32);
    view.fill(empty);
    const int perRow = numbers.width() / 8;
    const int pictured = perRow * (numbers.height() / 8);
    const bool wide = HasSixteenBitEntries(mode);
    for (int cell = 0; cell < columns * rows; ++cell) {
        const std::size_t at = std::size_t(cell) * (wide ? 2 : 1);
        if (at + (wide ? 1 : 0) >= map.size())
            break;
        const unsigned value = wide ? unsigned(map[at]) | unsigned(map[at + 1]) << 8 : map[at];
        const int tile = int(wide ? value & 0x3FF : value);
        const bool h = wide && (value & 0x400);
        const bool v = wide && (value & 0x800);
        const int bank = int(value >> 12);
        if (tile >= pictured)
            continue;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int n = numbers.pixelIndex((tile % perRow) * 8 + (h ? 7 - x : x),
                                                 (tile / perRow) * 8 + (v ? 7 - y : y));
                view.setPixel((cell % columns) * 8 + x, (cell / columns) * 8 + y,
                              ConsolePixel(n, bank, x, y, mode, placed));
            }
    }
    return view;
}

// The same colours as each kind of palette file holds them.
inline QByteArray JascPalFile(const QList<QRgb> &colours)
{
    QByteArray text = "JASC-PAL\r\n0100\r\n" + QByteArray::number(colours.size()) + "\r\n";
    for (QRgb c : colours)
        text += QByteArray::number(qRed(c)) + ' ' + QByteArray::number(qGreen(c)) + ' '
              + QByteArray::number(qBlue(c)) + "\r\n";
    return text;
}

// Console colours: two bytes a colour, red, green and blue of 5 bits each.
struct FiveBits {
    int red, green, blue;
};

inline QByteArray ConsolePalFile(const QList<FiveBits> &colours)
{
    QByteArray bytes;
    for (const FiveBits &c : colours) {
        const unsigned value = unsigned(c.red) | unsigned(c.green) << 5 | unsigned(c.blue) << 10;
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8));
    }
    return bytes;
}

// A 5-bit value v shows as v * 255 / 31, rounded down.
inline QRgb FromFiveBits(const FiveBits &c)
{
    return qRgb(c.red * 255 / 31, c.green * 255 / 31, c.blue * 255 / 31);
}

} // namespace testsupport
