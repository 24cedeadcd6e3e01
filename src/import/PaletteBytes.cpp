// Palette files as the palette reader reads them back.
#include "import/PaletteBytes.h"

#include "import/ConsoleColour.h"
#include "palette/PaletteFile.h"

bool IsWritablePaletteName(const QString &path)
{
    const PaletteKind kind = PaletteKindFor(path);
    return kind == PaletteKind::Jasc || kind == PaletteKind::Console;
}

QByteArray JascPaletteBytes(const QList<QRgb> &colours)
{
    QByteArray bytes = "JASC-PAL\r\n0100\r\n" + QByteArray::number(colours.size()) + "\r\n";
    for (const QRgb colour : colours)
        bytes += QByteArray::number(qRed(colour)) + ' ' + QByteArray::number(qGreen(colour)) + ' '
               + QByteArray::number(qBlue(colour)) + "\r\n";
    return bytes;
}

QByteArray ConsolePaletteBytes(const QList<QRgb> &colours)
{
    QByteArray bytes;
    bytes.reserve(colours.size() * 2);
    for (const QRgb colour : colours) {
        const ConsoleColour value = ToConsoleColour(colour);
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
