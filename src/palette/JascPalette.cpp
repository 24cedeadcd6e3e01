// JASC-PAL reading: a line reader that keeps a bounded start of each line, and the checks of the
// three header lines and the colour lines.
#include "palette/JascPalette.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kMaxColours = 256;
// More than any valid line needs once runs of spaces count as one ("255 255 255" is 11).
constexpr int kKeptLineLength = 64;

// A line without its end (LF, or CR LF) and the spaces before it; every run of spaces inside it
// kept as one space. cut tells that more followed than was kept.
struct Line {
    QByteArray text;
    bool cut = false;

    bool isEmpty() const { return text.isEmpty() && !cut; }
    bool is(const char *expected) const { return !cut && text == expected; }
};

class LineReader {
public:
    explicit LineReader(QIODevice &device) : device_(device) { line_.text.reserve(kKeptLineLength); }

    // The next line; nullptr once the data has ended. Data ending without a line end is a last
    // line; data ending with one has no empty line after it.
    const Line *next()
    {
        line_.text.clear();
        line_.cut = false;
        bool space = false; // a run of spaces not yet kept: it is kept only if more follows
        bool cr = false;    // a CR not yet kept: it is part of the line end if LF follows
        bool any = false;
        for (;;) {
            const int c = get();
            if (c < 0)
                return any ? &line_ : nullptr;
            any = true;
            if (c == '\n')
                return &line_;
            if (cr) {
                keep(space, '\r');
                space = cr = false;
            }
            if (c == '\r') {
                cr = true;
            } else if (c == ' ') {
                space = true;
            } else {
                keep(space, char(c));
                space = false;
            }
        }
    }

private:
    void keep(bool spaceFirst, char c)
    {
        if (spaceFirst)
            append(' ');
        append(c);
    }

    void append(char c)
    {
        if (line_.text.size() < kKeptLineLength)
            line_.text.append(c);
        else
            line_.cut = true;
    }

    int get()
    {
        if (at_ == size_) {
            const qint64 got = device_.read(buffer_.data(), qint64(buffer_.size()));
            at_ = 0;
            size_ = got > 0 ? int(got) : 0;
            if (size_ == 0)
                return -1;
        }
        return static_cast<unsigned char>(buffer_[at_++]);
    }

    QIODevice &device_;
    std::array<char, 4096> buffer_;
    int at_ = 0;
    int size_ = 0;
    Line line_;
};

// A whole number of optional minus sign and digits; nothing for anything else. Numbers too large
// for any use here stop growing at a bound well past 256.
std::optional<int> WholeNumber(const QByteArray &token)
{
    constexpr int kBound = 100000;
    const bool negative = token.startsWith('-');
    const qsizetype start = negative ? 1 : 0;
    if (token.size() == start)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = start; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9')
            return std::nullopt;
        value = std::min(kBound, value * 10 + (token[i] - '0'));
    }
    return negative ? -value : value;
}

// The line's numbers, apart by spaces, with spaces allowed before the first.
QList<QByteArray> Tokens(const Line &line)
{
    QByteArray text = line.text;
    if (text.startsWith(' '))
        text.remove(0, 1);
    return text.isEmpty() ? QList<QByteArray>() : text.split(' ');
}

// The colour count of line 3, or 0 when it is not a whole number from 1 to 256.
int ColourCount(const Line &line)
{
    const QList<QByteArray> tokens = Tokens(line);
    if (line.cut || tokens.size() != 1 || tokens[0].startsWith('-'))
        return 0;
    const std::optional<int> count = WholeNumber(tokens[0]);
    return count && *count >= 1 && *count <= kMaxColours ? *count : 0;
}

// A colour line's fault, or None with its colour.
PaletteFault ParseColour(const Line &line, QRgb *colour)
{
    if (line.cut)
        return PaletteFault::NotThreeNumbers;
    const QList<QByteArray> tokens = Tokens(line);
    int values[3] = {};
    for (const QByteArray &token : tokens)
        if (!WholeNumber(token))
            return PaletteFault::NotANumber;
    if (tokens.size() != 3)
        return PaletteFault::NotThreeNumbers;
    for (int i = 0; i < 3; ++i) {
        values[i] = *WholeNumber(tokens[i]);
        if (values[i] < 0 || values[i] > 255)
            return PaletteFault::ValueOutOfRange;
    }
    *colour = qRgb(values[0], values[1], values[2]);
    return PaletteFault::None;
}

PaletteRead Refused(PaletteFault fault, int line)
{
    PaletteRead read;
    read.fault = fault;
    read.line = line;
    return read;
}

// found is the number of colour lines when fewer follow than counted, count + 1 when more do.
PaletteRead CountMismatch(int count, int found)
{
    PaletteRead read = Refused(PaletteFault::CountMismatch, 3);
    read.count = count;
    read.moreLines = found > count;
    read.found = read.moreLines ? 0 : found;
    return read;
}

} // namespace

PaletteRead ReadJascPalette(QIODevice &device)
{
    LineReader lines(device);
    const Line *line = lines.next();
    if (!line || !line->is("JASC-PAL"))
        return Refused(PaletteFault::NotJascPal, 1);
    line = lines.next();
    if (!line || !line->is("0100"))
        return Refused(PaletteFault::UnknownVersion, 2);
    line = lines.next();
    const int count = line ? ColourCount(*line) : 0;
    if (count == 0)
        return Refused(PaletteFault::BadCount, 3);

    QList<QRgb> colours;
    colours.reserve(count);
    int number = 3;
    // An empty line where a colour belongs: the count is too high if nothing but empty lines
    // follow it, and the line itself is at fault if anything else does.
    int gap = 0;
    while ((line = lines.next())) {
        ++number;
        if (line->isEmpty()) {
            if (colours.size() < count && gap == 0)
                gap = number;
            continue;
        }
        if (gap != 0)
            return Refused(PaletteFault::NotThreeNumbers, gap);
        QRgb colour = 0;
        const PaletteFault fault = ParseColour(*line, &colour);
        if (colours.size() == count)
            return fault == PaletteFault::None ? CountMismatch(count, count + 1) : Refused(fault, number);
        if (fault != PaletteFault::None)
            return Refused(fault, number);
        colours.append(colour);
    }
    if (colours.size() < count)
        return CountMismatch(count, int(colours.size()));
    PaletteRead read;
    read.colours = std::move(colours);
    return read;
}
