// Captions, labels and list items built from numbers.
#include "mapdata/Captions.h"
#include "mapdata/MapEntry.h"

namespace {
// The last `digits` characters of `fill` followed by the number's digits.
QString lastDigits(const QString &fill, const QString &number, int digits)
{
    // QString::right gives the whole string when it is shorter than digits, so the fill sets the
    // least width and digits only the greatest: fill "0" with 3 digits turns 7 into "07", while
    // 1234 loses its first digit and becomes "234".
    return (fill + number).right(digits);
}

QString twoDigits(int n)
{
    return lastDigits(QStringLiteral("00"), QString::number(n), 2);
}

QString cellCaption(const QString &frame, int column, int row)
{
    return QStringLiteral("%1 (%2,%3)").arg(frame, twoDigits(column), twoDigits(row));
}

// The bracketed number after a palette's digit counts from 1: palette 10 is "A [11]".
QString paletteName(int palette)
{
    return QStringLiteral("%1 [%2]").arg(PaletteDigit(palette), twoDigits(palette + 1));
}
} // namespace

QString ModeName(ColourMode mode)
{
    switch (mode) {
    case ColourMode::Bpp4:
        return QStringLiteral("4BPP");
    case ColourMode::Bpp8:
        return QStringLiteral("8BPP");
    case ColourMode::Bpp8Text:
        // Leaves the switch for the return below it, which also gives any value outside the enum a
        // name, so every path returns a string.
        break;
    }
    return QStringLiteral("8BPP Text");
}

QString WindowCaption(ColourMode mode)
{
    return QStringLiteral("ORVEL [%1 Mode]").arg(ModeName(mode));
}

QString LoadingCaption(const QString &baseCaption)
{
    return baseCaption + QStringLiteral(" - Loading...");
}

QString VersionLabel(int major, int minor)
{
    return QStringLiteral("v%1.%2").arg(major).arg(minor);
}

QString TileSetCaption(int column, int row)
{
    const QString zero = QStringLiteral("0");
    return QStringLiteral("TileSet (%1,%2)")
        .arg(lastDigits(zero, QString::number(column), 3), lastDigits(zero, QString::number(row), 3));
}

QString TileNumberLabel(int tile)
{
    // Only the digits are put in upper case, before the prefix is joined on, so "No. " keeps its
    // small o. Tile 26 is "1A", then "0001A", cut to "01A".
    return QStringLiteral("No. ") + lastDigits(QStringLiteral("000"), QString::number(tile, 16).toUpper(), 3);
}

QString TileMapCellCaption(int column, int row)
{
    return cellCaption(QStringLiteral("TileMap"), column, row);
}

QString PaletteMapCellCaption(int column, int row)
{
    return cellCaption(QStringLiteral("PaletteMap"), column, row);
}

QString MapSizeCaption(int width, int height)
{
    return QStringLiteral("TileMap (%1)").arg(SizeListItem(width, height));
}

QString SizeListItem(int width, int height)
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

QString PaletteDigit(int palette)
{
    return QString::number(palette, 16).toUpper();
}

QString PaletteListItem(int palette)
{
    return QStringLiteral("Pal ") + paletteName(palette);
}

QString PaletteMenuCaption(int palette)
{
    return QStringLiteral("Palette &") + paletteName(palette);
}

QString SelectedPaletteLabel(int palette)
{
    return QStringLiteral("Selected Pal: ") + paletteName(palette);
}

QString StatusCellText(ColourMode mode, int column, int row, unsigned entry)
{
    const auto hex = [](unsigned n, int digits) {
        // The width given to arg is a minimum: short numbers are filled with zeros but long ones
        // are never cut, so the callers mask the entry first to keep its column width.
        return QStringLiteral("%1").arg(n, digits, 16, QLatin1Char('0')).toUpper();
    };
    const QString cell = QStringLiteral("Cell %1,%2  ").arg(column).arg(row);
    // An 8-bit entry is the tile number alone, with no flip or palette bits, so the same byte is
    // shown twice: 200 as "C8" and as "0C8".
    if (!HasSixteenBitEntries(mode))
        return cell + QStringLiteral("Entry %1  Tile %2").arg(hex(entry & 0xFF, 2), hex(entry & 0xFF, 3));
    static const char *const flips[] = {"-", "H", "V", "HV"};
    // Builds an index into flips, 1 for horizontal plus 2 for vertical, so the order of the array
    // matters: both bits give 3, "HV".
    const unsigned flip = ((entry & kHFlipBit) ? 1U : 0U) | ((entry & kVFlipBit) ? 2U : 0U);
    QString text = cell + QStringLiteral("Entry %1  Tile %2  Flip %3")
                              .arg(hex(entry & 0xFFFF, 4), hex(entry & kTileMask, 3),
                                   QLatin1String(flips[flip]));
    // The mask leaves the palette's bits in place and the shift brings them down to a number that
    // fits one hex digit: entry 2423 gives palette 2.
    if (HasPalettes(mode))
        text += QStringLiteral("  Palette ") + PaletteDigit(int((entry & kPaletteMask) >> kPaletteShift));
    return text;
}

QString StatusZoomText(int zoom)
{
    // The last percent sign has no digit after it, so arg leaves it as text: zoom 2 gives "200%".
    return QStringLiteral("%1%").arg(100 * zoom);
}
