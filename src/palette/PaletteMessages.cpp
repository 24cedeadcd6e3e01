// The texts of palette refusals.
#include "palette/PaletteMessages.h"

#include "mapdata/Captions.h"

#include <QDir>

namespace {
// Turns a refused PaletteRead into the text shown to the user: a heading that names the file and a
// reason chosen by the fault. Each reason uses only the fields that its fault fills in, such as
// the line, the length, or the count and bank. The helpers here word the parts that change with a
// number, so that one colour or one line reads in the singular.
const QString kColourLine = QStringLiteral("a colour line is three whole numbers from 0 to 255 (red, green, blue)");

QString Colours(int count)
{
    return count == 1 ? QStringLiteral("1 colour") : QStringLiteral("%1 colours").arg(count);
}

QString FollowingLines(const PaletteRead &read)
{
    // This is tested first because found is only meaningful when there are too few lines.
    if (read.moreLines)
        return QStringLiteral("more colour lines follow it");
    switch (read.found) {
    case 0:
        return QStringLiteral("no colour line follows it");
    case 1:
        return QStringLiteral("only 1 colour line follows it");
    default:
        return QStringLiteral("only %1 colour lines follow it").arg(read.found);
    }
}
} // namespace

QString PaletteRefusalHeading(const QString &path)
{
    // The path is the only argument and goes in last, so a percent sign in a file name is not
    // taken for a placeholder.
    return QStringLiteral("Could not use \"%1\" as a palette:").arg(QDir::toNativeSeparators(path));
}

QString PaletteRefusalReason(const PaletteRead &read)
{
    switch (read.fault) {
    case PaletteFault::None:
        return {};
    case PaletteFault::CannotRead:
        return read.reason;
    case PaletteFault::UnknownEnding:
        return QStringLiteral("Palette files end in .pal, .gbapal, .bin, .png, .bmp or .gif.");
    case PaletteFault::NotJascPal:
        return QStringLiteral("Line %1 is not \"JASC-PAL\": this is no JASC-PAL palette.").arg(read.line);
    case PaletteFault::UnknownVersion:
        return QStringLiteral("Line %1 is not \"0100\", the one JASC-PAL version there is.").arg(read.line);
    case PaletteFault::BadCount:
        return QStringLiteral("Line %1 is not a colour count from 1 to 256.").arg(read.line);
    case PaletteFault::CountMismatch:
        return QStringLiteral("Line %1 gives %2, but %3.").arg(read.line).arg(Colours(read.count), FollowingLines(read));
    case PaletteFault::NotANumber:
        return QStringLiteral("Line %1 holds something that is not a whole number: %2.").arg(read.line).arg(kColourLine);
    case PaletteFault::NotThreeNumbers:
        return QStringLiteral("Line %1 does not hold three numbers: %2.").arg(read.line).arg(kColourLine);
    case PaletteFault::ValueOutOfRange:
        return QStringLiteral("Line %1 holds a number outside 0 to 255: %2.").arg(read.line).arg(kColourLine);
    case PaletteFault::WrongLength:
        return QStringLiteral("It holds %1 bytes, but a palette of console colours holds 2 to 512 bytes, two for each colour.")
            .arg(read.length);
    case PaletteFault::NoColourTable:
        return QStringLiteral("It is no indexed picture: it has no colour table.");
    case PaletteFault::PastLastBank:
        break;
    }
    // Colours count from 0, hence the minus 1: 48 colours at bank 14 start at 224 and reach 271,
    // past 255, the last colour of bank 15.
    const int lastColour = 16 * read.bank + read.count - 1;
    return QStringLiteral("Its %1 placed at %2 would reach colour %3, past the last bank, %4.")
        .arg(Colours(read.count))
        .arg(PaletteListItem(read.bank))
        .arg(lastColour)
        .arg(PaletteListItem(15));
}
