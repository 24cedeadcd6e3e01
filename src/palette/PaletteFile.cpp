// Palette files: the kinds by ending, the console's 15-bit colours, the tables of pictures, and
// reading a file with the check of where it is placed.
#include "palette/PaletteFile.h"

#include "mapdata/YetAnotherModule.h"
#include "palette/JascPalette.h"
#include "tileset/BitmapColours.h"
#include "tileset/GifColourNumbers.h"
#include "tileset/PngDecoder.h"

#include <QBuffer>
#include <QFile>

#include <optional>

namespace {

// Turns a palette file into a list of opaque colours, or into a PaletteRead that names why it was
// refused. ReadPaletteFile picks the kind from the path's ending, checks that the file can be
// read, opens it and hands the device to ReadPalette, which passes it to the reader for that kind.
// The check against the bank comes last, because it needs the number of colours actually read.
constexpr int kColours = 256;
constexpr int kBankColours = 16;
constexpr qint64 kConsoleColourBytes = 2;
constexpr qint64 kMaxConsoleBytes = kColours * kConsoleColourBytes;

PaletteRead Refused(PaletteFault fault)
{
    PaletteRead read;
    read.fault = fault;
    return read;
}

PaletteRead Accepted(QList<QRgb> colours)
{
    PaletteRead read;
    read.colours = std::move(colours);
    return read;
}

// A 5-bit channel as 8 bits: 31 is 255, rounded down in between.
int EightBits(unsigned fiveBits)
{
    // Multiplying before dividing keeps the precision: 16 gives 4080 / 31 = 131, where 255 / 31
    // taken first would give 8 and then 128.
    return int(fiveBits * 255 / 31);
}

PaletteRead ReadConsoleColours(QIODevice &device)
{
    const qint64 start = device.pos();
    // One byte more than the longest palette tells a longer file without reading it.
    const QByteArray bytes = device.read(kMaxConsoleBytes + 1);
    if (bytes.size() < kConsoleColourBytes || bytes.size() > kMaxConsoleBytes || bytes.size() % 2 != 0) {
        PaletteRead read = Refused(PaletteFault::WrongLength);
        // The read stops at 513 bytes, so for a longer file the true length comes from the
        // device's size, less where reading began. A sequential device has no such size, and the
        // bytes read are reported instead.
        read.length = device.isSequential() || bytes.size() <= kMaxConsoleBytes
                    ? qint64(bytes.size())
                    : device.size() - start;
        return read;
    }
    QList<QRgb> colours;
    colours.reserve(bytes.size() / 2);
    for (qsizetype at = 0; at < bytes.size(); at += 2) {
        // The low byte comes first: bytes E0 03 make 0x03E0, whose bits 5 to 9 are all set, so the
        // colour is pure green (0, 255, 0). The uchar casts keep a byte of 0x80 or more from being
        // sign-extended into the other channels.
        const unsigned value = unsigned(uchar(bytes[at])) | (unsigned(uchar(bytes[at + 1])) << 8);
        colours.append(qRgb(EightBits(value & 0x1F), EightBits((value >> 5) & 0x1F),
                            EightBits((value >> 10) & 0x1F)));
    }
    return Accepted(std::move(colours));
}

PaletteRead FromTable(const std::optional<QList<QRgb>> &table)
{
    // A reader that gives no table and one that gives an empty table are refused alike, so an
    // accepted picture has at least one colour.
    if (!table || table->isEmpty())
        return Refused(PaletteFault::NoColourTable);
    QList<QRgb> colours = *table;
    for (QRgb &colour : colours)
        colour |= 0xFF000000u;
    return Accepted(std::move(colours));
}

} // namespace

PaletteKind PaletteKindFor(const QString &path)
{
    const auto endsWith = [&](const char *ending) {
        return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
    };
    if (endsWith(".pal"))
        return PaletteKind::Jasc;
    if (endsWith(".gbapal") || endsWith(".bin"))
        return PaletteKind::Console;
    if (endsWith(".png"))
        return PaletteKind::Png;
    if (endsWith(".bmp"))
        return PaletteKind::Bitmap;
    if (endsWith(".gif"))
        return PaletteKind::Gif;
    return PaletteKind::Unknown;
}

PaletteRead ReadPalette(QIODevice &device, PaletteKind kind)
{
    switch (kind) {
    case PaletteKind::Jasc:
        return ReadJascPalette(device);
    case PaletteKind::Console:
        return ReadConsoleColours(device);
    case PaletteKind::Png:
        return FromTable(ReadPngColourTable(device));
    case PaletteKind::Bitmap:
        return FromTable(ReadBitmapColourTable(device));
    case PaletteKind::Gif:
        return FromTable(ReadGifColourTable(device));
    case PaletteKind::Unknown:
        break;
    }
    return Refused(PaletteFault::UnknownEnding);
}

PaletteRead ReadPalette(const QByteArray &bytes, PaletteKind kind)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened, as QBuffer ignores setData while open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPalette(buffer, kind);
}

bool PaletteFitsAt(int count, int bank)
{
    // Colours 240 to 255 are bank 15, so 16 colours fit there (240 + 16 = 256) and 17 do not. The
    // product is taken in 64 bits so that a huge bank cannot overflow and seem to fit.
    return bank >= 0 && count >= 0 && kBankColours * qint64(bank) + count <= kColours;
}

PaletteRead ReadPaletteFile(const QString &path, int bank)
{
    const PaletteKind kind = PaletteKindFor(path);
    if (kind == PaletteKind::Unknown)
        return Refused(PaletteFault::UnknownEnding);

    // The file helpers' own check: a device, a pipe or a folder is refused before it is opened.
    ByteBuffer firstByte;
    const FileStatus readable = YetAnotherModule::ReadFileBytes(path, firstByte, 0, 1);
    if (!readable.ok()) {
        PaletteRead read = Refused(PaletteFault::CannotRead);
        read.reason = readable.reason;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PaletteRead read = Refused(PaletteFault::CannotRead);
        read.reason = file.errorString();
        return read;
    }

    PaletteRead read = ReadPalette(file, kind);
    // Only a good read is checked for room, so a fault in the file itself is reported ahead of a
    // bad placement.
    if (read.ok() && !PaletteFitsAt(int(read.colours.size()), bank)) {
        const int count = int(read.colours.size());
        // Refused starts a fresh result, which drops the colours; the count is therefore taken
        // beforehand, and the message needs it together with the bank.
        read = Refused(PaletteFault::PastLastBank);
        read.count = count;
        read.bank = bank;
    }
    return read;
}
