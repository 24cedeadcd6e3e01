// Colour numbers and their tables.
#include "tileset/ColourNumbers.h"

namespace {
constexpr int kTableSize = 256;
constexpr QRgb kPastTable = 0xFF000000u;
} // namespace

ColourNumbers WithColourTable(QImage numbers, QList<QRgb> table)
{
    // An oversized table has to be refused here, since the resize below would cut it to 256
    // entries.
    if (numbers.isNull() || numbers.format() != QImage::Format_Indexed8 || table.isEmpty()
        || table.size() > kTableSize)
        return {};
    // With alpha forced, tables can be compared by colour alone.
    for (QRgb &colour : table)
        colour |= 0xFF000000u;
    // A copy is filled, so the returned table keeps its own length: 16 colours stay 16 there,
    // while entries 16 to 255 of the plane's table are black.
    QList<QRgb> filled = table;
    filled.resize(kTableSize, kPastTable);
    numbers.setColorTable(filled);
    return {std::move(numbers), std::move(table)};
}

ColourNumbers ColourNumbersOf(const QImage &picture)
{
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        break;
    default:
        return {};
    }
    // WithColourTable refuses an empty table too; leaving here spares the conversion.
    if (picture.colorCount() == 0)
        return {};
    // Converting a one-bit picture to one byte a pixel keeps its numbers.
    QImage numbers = picture.format() == QImage::Format_Indexed8
                   ? picture
                   : picture.convertToFormat(QImage::Format_Indexed8);
    return WithColourTable(std::move(numbers), picture.colorTable());
}
