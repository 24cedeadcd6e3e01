// Writing a block in its two clipboard forms, and reading them back from anyone's bytes or text.
#include "editing/BlockClipboard.h"

#include "mapdata/MapLimits.h"

#include <cstring>

namespace {

// Sides and cell count that some map of the editor's could have.
BlockRefusal CheckShape(qint64 width, qint64 height)
{
    // The sides are tested first, so the product below is taken only of two small positive numbers
    // and cannot overflow.
    if (width < 1 || height < 1 || width > kLargestMapSide || height > kLargestMapSide)
        return BlockRefusal::Side;
    if (width * height > kLargestMapCells)
        return BlockRefusal::TooManyCells;
    return BlockRefusal::None;
}

// Both writers turn a block down by the shape limits the readers apply, and give back empty data
// or text for it.
bool Writable(const MapBlock &block)
{
    return block.isValid() && CheckShape(block.width, block.height) == BlockRefusal::None;
}

// Starts from a fresh BlockRead, so the entries a reader had gathered before the refusal never
// reach the caller.
BlockRead Refused(BlockRefusal refusal)
{
    BlockRead read;
    read.refusal = refusal;
    return read;
}

// The value 0 to 15 of a digit in either case, or -1 for any other character.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// Line feeds are not among these: ReadBlockText cuts the text into lines before it looks for
// entries.
bool IsSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QByteArray WriteBlockBinary(const MapBlock &block)
{
    if (!Writable(block))
        return {};
    QByteArray data;
    data.reserve(kMapBlockHeaderBytes + qsizetype(block.bytes.size()));
    // Low byte first whatever the machine's own order: a side of 18 goes out as 12 00 in hex.
    data.append(char(block.width & 0xFF)).append(char(block.width >> 8));
    data.append(char(block.height & 0xFF)).append(char(block.height >> 8));
    data.append(char(block.bytesPerEntry));
    data.append(reinterpret_cast<const char *>(block.bytes.data()), qsizetype(block.bytes.size()));
    return data;
}

BlockRead ReadBlockBinary(QByteArrayView data)
{
    if (data.size() < kMapBlockHeaderBytes)
        return Refused(BlockRefusal::Short);
    // Each byte passes through std::uint8_t because char may be signed: 0x80 would otherwise widen
    // to -128 and spoil the sides. The bytes 2C 01 give 0x2C | 0x01 << 8 = 300.
    const auto byte = [&data](int i) { return qint64(std::uint8_t(data[i])); };
    const qint64 width = byte(0) | byte(1) << 8;
    const qint64 height = byte(2) | byte(3) << 8;
    const qint64 bytesPerEntry = byte(4);
    if (bytesPerEntry != 1 && bytesPerEntry != 2)
        return Refused(BlockRefusal::EntrySize);
    if (const BlockRefusal shape = CheckShape(width, height); shape != BlockRefusal::None)
        return Refused(shape);
    // The length has to match exactly: 3 by 2 cells of 2 bytes make 12 entry bytes, so only data
    // of 17 bytes passes.
    const qint64 entryBytes = width * height * bytesPerEntry;
    const qint64 held = data.size() - kMapBlockHeaderBytes;
    if (held < entryBytes)
        return Refused(BlockRefusal::MissingEntries);
    if (held > entryBytes)
        return Refused(BlockRefusal::ExtraBytes);

    // Memory is taken only now, when the size claimed by the header is known to equal the bytes
    // really held.
    BlockRead read;
    read.block.width = int(width);
    read.block.height = int(height);
    read.block.bytesPerEntry = int(bytesPerEntry);
    read.block.bytes.resize(std::size_t(entryBytes));
    std::memcpy(read.block.bytes.data(), data.data() + kMapBlockHeaderBytes, std::size_t(entryBytes));
    return read;
}

QString WriteBlockText(const MapBlock &block)
{
    if (!Writable(block))
        return {};
    const int digits = 2 * block.bytesPerEntry;
    QString text;
    // Each entry with the space or line feed after it.
    text.reserve(qsizetype(block.width) * block.height * (digits + 1));
    for (int row = 0; row < block.height; ++row) {
        if (row > 0)
            text += QLatin1Char('\n');
        for (int column = 0; column < block.width; ++column) {
            if (column > 0)
                text += QLatin1Char(' ');
            // QString::number drops leading zeros, and the reader wants entries of one length, so
            // they are put back: 0x1A in a 16-bit block becomes 001A.
            text += QString::number(block.entry(column, row), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
        }
    }
    return text;
}

BlockRead ReadBlockText(QStringView text)
{
    // Without this a final line feed would count as a row with no entries and refuse the whole
    // text. A blank line between rows is still refused, and so is an empty text, which goes
    // through the loop once as one empty line.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);

    BlockRead read;
    MapBlock &block = read.block;
    int digits = 0; // of every entry: those of the first
    qsizetype at = 0;
    const qsizetype end = text.size();
    for (;;) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), at);
        if (lineEnd < 0)
            lineEnd = end;
        QStringView line = text.sliced(at, lineEnd - at);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);

        int entries = 0;
        qsizetype i = 0;
        while (i < line.size()) {
            if (IsSeparator(line[i])) {
                ++i;
                continue;
            }
            qsizetype tokenEnd = i;
            std::uint32_t value = 0;
            while (tokenEnd < line.size() && !IsSeparator(line[tokenEnd])) {
                const int digit = HexDigit(line[tokenEnd]);
                if (digit < 0)
                    return Refused(BlockRefusal::NotHex);
                // At most four digits are kept; a longer entry is refused below all the same.
                value = (value << 4 | std::uint32_t(digit)) & 0xFFFF;
                ++tokenEnd;
            }
            const qsizetype length = tokenEnd - i;
            if (digits == 0)
                digits = int(length);
            // The first entry sets the length for the rest: after 1A, an entry 001A is refused,
            // and a first entry of 3 digits fails here too.
            if ((length != 2 && length != 4) || length != digits)
                return Refused(BlockRefusal::EntrySize);
            // Tested before the entry is stored, so one endless line cannot grow the block past a
            // row of the largest side.
            if (++entries > kLargestMapSide)
                return Refused(BlockRefusal::Side);
            const int bytesPerEntry = digits / 2;
            // Low byte first, the same order as in the binary form: 12AB is stored as AB 12.
            block.bytes.push_back(std::uint8_t(value & 0xFF));
            if (bytesPerEntry == 2)
                block.bytes.push_back(std::uint8_t(value >> 8));
            i = tokenEnd;
        }

        if (entries == 0)
            return Refused(BlockRefusal::Side);
        // The height is still 0 while the first row is handled, so that row sets the width the
        // later ones must match.
        if (block.height == 0)
            block.width = entries;
        else if (entries != block.width)
            return Refused(BlockRefusal::Ragged);
        ++block.height;
        // Checked after each row rather than at the end, so an oversized text is given up at the
        // first row too many.
        if (const BlockRefusal shape = CheckShape(block.width, block.height); shape != BlockRefusal::None)
            return Refused(shape);

        // The text no longer ends in a line break, so only the last line reaches the end, and
        // after any other there is a character left to read at lineEnd + 1.
        if (lineEnd == end)
            break;
        at = lineEnd + 1;
    }
    block.bytesPerEntry = digits / 2;
    return read;
}
