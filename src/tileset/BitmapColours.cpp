// BMP colour tables: the file header, the size and fields of the info header, then the table.
#include "tileset/BitmapColours.h"

#include <QByteArray>
#include <QtEndian>

namespace {
constexpr int kFileHeaderBytes = 14;
constexpr quint32 kCoreHeaderBytes = 12;
constexpr quint32 kInfoHeaderBytes = 40;
// No info header the format has known is longer than 124 bytes; this leaves room for more.
constexpr quint32 kLongestInfoHeader = 4096;
constexpr int kMaxColours = 256;
} // namespace

std::optional<QList<QRgb>> ReadBitmapColourTable(QIODevice &device)
{
    // The four bytes past the file header hold the info header's own size, which settles how the
    // rest is laid out.
    const QByteArray start = device.read(kFileHeaderBytes + 4);
    if (start.size() != kFileHeaderBytes + 4 || !start.startsWith("BM"))
        return std::nullopt;
    const quint32 headerBytes = qFromLittleEndian<quint32>(start.constData() + kFileHeaderBytes);
    const bool core = headerBytes == kCoreHeaderBytes;
    // A size below 40 other than 12 fits neither layout; the upper limit bounds what the next read
    // asks for.
    if (!core && (headerBytes < kInfoHeaderBytes || headerBytes > kLongestInfoHeader))
        return std::nullopt;
    // The size counts its own four bytes: a 40-byte header has 36 left, and after them the device
    // stands at the table.
    const QByteArray header = device.read(qint64(headerBytes) - 4);
    if (header.size() != qsizetype(headerBytes) - 4)
        return std::nullopt;
    // Offsets from the start of the info header, whose first four bytes (its size) are read above.
    const auto field16 = [&](int at) { return qFromLittleEndian<quint16>(header.constData() + at - 4); };
    const auto field32 = [&](int at) { return qFromLittleEndian<quint32>(header.constData() + at - 4); };

    const int bits = core ? field16(10) : field16(14);
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8)
        return std::nullopt;
    // The core header ends at byte 12, so reading offset 32 there would run past the buffer.
    const quint32 used = core ? 0 : field32(32);
    if (used > quint32(kMaxColours))
        return std::nullopt;
    // At 4 bits a stated 0 gives 1 << 4, so 16 colours, while a stated 10 gives 10.
    const int colours = used == 0 ? 1 << bits : int(used);
    const int entryBytes = core ? 3 : 4;
    const QByteArray table = device.read(qint64(colours) * entryBytes);
    if (table.size() != colours * entryBytes)
        return std::nullopt;

    QList<QRgb> result;
    result.reserve(colours);
    for (int i = 0; i < colours; ++i) {
        const auto *entry = reinterpret_cast<const uchar *>(table.constData()) + i * entryBytes;
        result.append(qRgb(entry[2], entry[1], entry[0]));
    }
    return result;
}

ColourNumbers BitmapColourNumbers(const QImage &decoded, QIODevice &file)
{
    ColourNumbers numbers = ColourNumbersOf(decoded);
    // Pictures that are not one-bit with two colours return before the file is read.
    if (numbers.isEmpty() || decoded.depth() != 1 || numbers.table.size() != 2)
        return numbers;
    const std::optional<QList<QRgb>> stored = ReadBitmapColourTable(file);
    // Both sides are opaque, so colours alone decide: stored black, white matches decoded white,
    // black.
    if (!stored || *stored != QList<QRgb>{numbers.table[1], numbers.table[0]})
        return numbers;
    // A reference, so the flips land in the plane returned below; its numbers are 0 or 1, which
    // XOR with 1 swaps.
    QImage &plane = numbers.numbers;
    for (int y = 0; y < plane.height(); ++y) {
        uchar *row = plane.scanLine(y);
        for (int x = 0; x < plane.width(); ++x)
            row[x] ^= 1;
    }
    return WithColourTable(std::move(plane), *stored);
}
