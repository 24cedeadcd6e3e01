// What an import is asked for, as typed in the dialog or on the command line.
#include "import/ImportOptions.h"

#include <QRegularExpression>

std::optional<QRgb> ColourFromHexDigits(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    return QRgb(0xFF000000u | text.toUInt(nullptr, 16));
}
