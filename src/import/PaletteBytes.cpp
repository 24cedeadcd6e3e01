// Palette files as the palette reader reads them back.
#include "import/PaletteBytes.h"

#include "import/ConsoleColour.h"
#include "palette/PaletteFile.h"

// Turns a colour table into the bytes of a palette file, with the path's kind choosing between
// JASC-PAL text and the console's binary colours. This check and PaletteFileBytes accept the same
// two kinds, so a caller can ask before building anything.
bool IsWritablePaletteName(const QString &path)
{
    const PaletteKind kind = PaletteKindFor(path);
    return kind == PaletteKind::Jasc || kind == PaletteKind::Console;
}

namespace {

// Appends a number from 0 to 999 without a temporary text.
void AppendNumber(QByteArray &bytes, int value)
{
    if (value >= 100)
        bytes += char('0' + value / 100);
    // The whole value is tested, not the digit, so that 105 keeps its middle 0.
    if (value >= 10)
        bytes += char('0' + value / 10 % 10);
    bytes += char('0' + value % 10);
}

} // namespace

QByteArray JascPaletteBytes(const QList<QRgb> &colours)
{
    QByteArray bytes("JASC-PAL\r\n0100\r\n");
    // Each colour line is at most "255 255 255\r\n".
    bytes.reserve(bytes.size() + 5 + colours.size() * 13);
    // The count fits the 5 bytes reserved beside the colour lines: up to three digits, then CR LF.
    AppendNumber(bytes, int(colours.size()));
    bytes += "\r\n";
    for (const QRgb colour : colours) {
        AppendNumber(bytes, qRed(colour));
        bytes += ' ';
        AppendNumber(bytes, qGreen(colour));
        bytes += ' ';
        AppendNumber(bytes, qBlue(colour));
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray ConsolePaletteBytes(const QList<QRgb> &colours)
{
    QByteArray bytes;
    bytes.reserve(colours.size() * 2);
    for (const QRgb colour : colours) {
        const ConsoleColour value = ToConsoleColour(colour);
        // Low byte first: pure red is 0x001F and is stored as 1F 00, pure blue is 0x7C00 and is
        // stored as 00 7C.
        bytes += char(value & 0xFF);
        bytes += char(value >> 8);
    }
    return bytes;
}

QByteArray PaletteFileBytes(const QList<QRgb> &colours, const QString &path)
{
    switch (PaletteKindFor(path)) {
    case PaletteKind::Jasc:
        return JascPaletteBytes(colours);
    case PaletteKind::Console:
        return ConsolePaletteBytes(colours);
    default:
        return {};
    }
}
