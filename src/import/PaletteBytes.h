#pragma once
// Writing a colour table as a palette file, by the file's ending: JASC-PAL text for ".pal",
// the console's 15-bit colours for ".gbapal" and ".bin".
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QString>

// Whether a palette of that name can be written: a JASC-PAL or console-colours ending.
bool IsWritablePaletteName(const QString &path);

// JASC-PAL: "JASC-PAL", "0100", the count, then a line "red green blue" for each colour; every
// line ends in CR LF. For 1 to 256 colours.
QByteArray JascPaletteBytes(const QList<QRgb> &colours);

// Two bytes a colour, little-endian: red in bits 0 to 4, green 5 to 9, blue 10 to 14, bit 15 clear.
QByteArray ConsolePaletteBytes(const QList<QRgb> &colours);

// The bytes of the palette file named path; empty for a name IsWritablePaletteName refuses.
QByteArray PaletteFileBytes(const QList<QRgb> &colours, const QString &path);
