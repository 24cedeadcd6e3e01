// Encoding and decoding of map entries.
#include "mapdata/MapEntry.h"

FlipCode FlipCodeFor(bool horizontal, bool vertical)
{
    return FlipCode(QChar(vertical ? '1' : '0')) + QChar(horizontal ? '1' : '0');
}

bool FlipsVertically(const FlipCode &code)
{
    // The length test comes first, so the empty text is never indexed and a text of any other
    // length than two counts as unmirrored.
    return code.size() == 2 && code[0] == QLatin1Char('1');
}

bool FlipsHorizontally(const FlipCode &code)
{
    return code.size() == 2 && code[1] == QLatin1Char('1');
}

int flipNumber(const FlipCode &code)
{
    return (FlipsVertically(code) ? 10 : 0) + (FlipsHorizontally(code) ? 1 : 0);
}

std::uint16_t EncodeMapEntry(int tileNumber, const FlipCode &flip, int palette)
{
    // Masking keeps a large tile number out of the mirror bits: 1025 (0x0401) becomes tile 1
    // instead of setting the horizontal flip.
    std::uint16_t value = static_cast<std::uint16_t>(tileNumber) & kTileMask;
    if (FlipsHorizontally(flip))
        value |= kHFlipBit;
    if (FlipsVertically(flip))
        value |= kVFlipBit;
    value |= static_cast<std::uint16_t>((palette & 0xF) << kPaletteShift);
    return value;
}

MapEntry DecodeMapEntry(std::uint8_t lowByte, std::uint8_t highByte)
{
    // Bytes 0x05 and 0x34 combine to 0x3405, which decodes to tile 5, flip "01" and palette 3.
    return DecodeMapEntry(static_cast<std::uint16_t>(lowByte | (highByte << 8)));
}

MapEntry DecodeMapEntry(std::uint16_t value)
{
    MapEntry entry;
    entry.tileNumber = value & kTileMask;
    entry.flip = FlipCodeFor(value & kHFlipBit, value & kVFlipBit);
    entry.palette = (value & kPaletteMask) >> kPaletteShift;
    return entry;
}

std::uint8_t SetEntryPalette(std::uint8_t highByte, int palette)
{
    // The low nibble holds both mirror bits and the tile number's top two bits, so it must
    // survive: 0x34 with palette 10 becomes 0xA4.
    return static_cast<std::uint8_t>(((palette & 0xF) << 4) | (highByte & 0x0F));
}

qint64 EntryOffset(int column, int row, int mapWidth, int bytesPerEntry)
{
    return (static_cast<qint64>(row) * mapWidth + column) * bytesPerEntry;
}
