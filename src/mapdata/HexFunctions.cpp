// Digit-text helpers shared by the entry codec and the file header readers.
#include "mapdata/HexFunctions.h"

#include <QFile>
#include <vector>

namespace HexFunctions {

// Works on a text with whole pairs, so "ABC" is first padded to "0ABC" and comes out as "BC0A".
// The index is signed: for an empty text it starts at -2 and the loop does not run.
QString ReverseHexBytes(const QString &hex)
{
    const QString even = (hex.size() % 2) ? QStringLiteral("0") + hex : hex;
    QString out;
    out.reserve(even.size());
    for (qsizetype i = even.size() - 2; i >= 0; i -= 2)
        out += even.mid(i, 2);
    return out;
}

QString ReadHexFromFile(const QString &path, std::int32_t offset, std::int32_t count, bool reverse,
                        bool decimal)
{
    if (count < 1)
        return decimal ? QStringLiteral("0") : QString();
    QByteArray bytes(count, '\0');
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        // Only the part of the range that lies inside the file is read; the rest stays 0.
        const qint64 size = file.size();
        const qint64 first = std::max<qint64>(offset, 0);
        // The sum is made in 64 bits, as offset + count can pass the 32-bit range. With offset -2
        // and count 4, first is 0 and last at most 2, so the file's first two bytes land at index
        // 2 and 3 of the buffer.
        const qint64 last = std::min<qint64>(qint64(offset) + count, size);
        if (first < last && file.seek(first)) {
            const qint64 got = file.read(bytes.data() + (first - offset), last - first);
            // A failed read may have left part of the buffer written, so all of it goes back to 0.
            if (got < 0)
                bytes.fill('\0');
        }
    }
    QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    if (reverse)
        hex = ReverseHexBytes(hex);
    return decimal ? HexToDecimal(hex) : hex;
}

QString HexToDecimal(const QString &hex)
{
    // Decimal digits, least significant first, multiplied by 16 and added to per hex digit.
    std::vector<int> digits{0};
    // For "FF", the first digit turns {0} into {5, 1}. The second makes 5 * 16 + 15 = 95, keeping
    // 5 and carrying 9, then 1 * 16 + 9 = 25, keeping 5 and carrying 2: {5, 5, 2}, written as
    // "255". A character that is no hex digit counts as 0.
    for (QChar c : hex) {
        int carry = QStringView(&c, 1).toInt(nullptr, 16);
        for (int &d : digits) {
            const int v = d * 16 + carry;
            d = v % 10;
            carry = v / 10;
        }
        while (carry) {
            digits.push_back(carry % 10);
            carry /= 10;
        }
    }
    while (digits.size() > 1 && digits.back() == 0)
        digits.pop_back();
    QString out;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        out += QChar('0' + *it);
    return out;
}

std::int32_t BinToLong(const QString &bits)
{
    // Unsigned, so that shifting into the top bit is defined. Past 32 digits the first ones fall
    // out, and 32 digits that begin with 1 give a negative number.
    std::uint32_t value = 0;
    for (QChar c : bits)
        value = (value << 1) | (c == QLatin1Char('1') ? 1u : 0u);
    return static_cast<std::int32_t>(value);
}

QString LongToBin(std::int32_t value)
{
    // Negative values give "0" too, not their two's complement digits.
    if (value <= 0)
        return QStringLiteral("0");
    QString out;
    for (std::uint32_t v = static_cast<std::uint32_t>(value); v; v >>= 1)
        out.prepend(QChar(v & 1 ? '1' : '0'));
    return out;
}

} // namespace HexFunctions
