// What each refusal of an LZ77 stream says: the fault, where it lies and the lengths involved.
#include "mapdata/Lz77.h"

#include <QDir>

namespace {

// Offsets both ways: counted in bytes, and as a hex editor shows them.
QString offsetText(qint64 offset)
{
    // Only the digits are put in upper case, so the x stays small: 26 reads "offset 26 (0x1A)".
    return QStringLiteral("offset %1 (0x%2)").arg(offset).arg(QString::number(offset, 16).toUpper());
}

QString typeText(std::uint8_t type)
{
    // Padded to two digits, so a type of 5 reads "0x05".
    return QStringLiteral("0x%1").arg(QString::number(type, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

} // namespace

// Each text reads only the fields that DecompressLz77 or CheckLz77Length fills for that fault; the
// others may still be 0.
QString Lz77RefusalReason(const Lz77Decoded &decoded)
{
    switch (decoded.fault) {
    case Lz77Fault::None:
        return {};
    case Lz77Fault::TooLong:
        // For this fault the offset field holds the longest stream's length, not a place in the
        // file. With a limit of 8192 it is 9220.
        return QStringLiteral("The file is %1 bytes long, more than the %2 bytes of the longest stream that makes %3 bytes.")
            .arg(decoded.streamLength)
            .arg(decoded.offset)
            .arg(decoded.limit);
    case Lz77Fault::TooShort:
        return QStringLiteral("The file is %1 bytes long, shorter than the %2-byte header.")
            .arg(decoded.streamLength)
            .arg(kLz77HeaderBytes);
    case Lz77Fault::NotLz77:
        // Run-length data is told apart only to word the refusal; the fault is NotLz77 either way.
        if (decoded.type == kRunLengthType)
            return QStringLiteral("Its first byte (offset 0) is 0x30: it is run-length compressed, which "
                                  "ORVEL does not read. An LZ77 stream starts with 0x10.");
        return QStringLiteral("Its first byte (offset 0) is %1, not the 0x10 an LZ77 stream starts with.")
            .arg(typeText(decoded.type));
    case Lz77Fault::OverLimit:
        return QStringLiteral("Its header (offset 1) gives %1 bytes, more than the %2 bytes it may make.")
            .arg(decoded.headerLength)
            .arg(decoded.limit);
    case Lz77Fault::StreamEnds:
        // The offset is where the unfinished item begins, or where the next flag byte was due, so
        // it can equal the file's length.
        return QStringLiteral("The file ends early, in the item at %1: its %2 bytes make %3 of the %4 bytes the header gives.")
            .arg(offsetText(decoded.offset))
            .arg(decoded.streamLength)
            .arg(decoded.made)
            .arg(decoded.headerLength);
    case Lz77Fault::BeforeStart:
        // A block as the very first item shows the smallest case: it lies at offset 5, after the
        // header and one flag byte, and no bytes are made by then.
        return QStringLiteral("The block at %1 copies from %2 bytes back, before the start: only %3 bytes are made by then.")
            .arg(offsetText(decoded.offset))
            .arg(decoded.distance)
            .arg(decoded.made);
    case Lz77Fault::Unreadable:
        break;
    }
    // Reached for Unreadable alone, where the file status carries the reason and no stream was
    // decoded.
    return decoded.file.reason;
}

QString Lz77RefusalText(const Lz77Decoded &decoded, const QString &path)
{
    if (decoded.ok())
        return {};
    const QString shown = QDir::toNativeSeparators(path);
    // An unreadable file says nothing about its format, so the words on LZ77 are left out. The
    // reason is joined on afterwards instead of passed through arg, so a percent sign in the path
    // cannot be taken for a place to fill.
    const QString head = decoded.fault == Lz77Fault::Unreadable
        ? QStringLiteral("Could not read \"%1\":").arg(shown)
        : QStringLiteral("Could not read \"%1\" as an LZ77 stream:").arg(shown);
    return head + QStringLiteral("\r\n") + Lz77RefusalReason(decoded);
}
