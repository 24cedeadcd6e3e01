// GIF colour numbers: the blocks up to the first image, its table and its LZW data.
//
// The reader walks the file once, from a small buffer of its own, and keeps nothing of what it
// skips: extension blocks of any length cost no memory. The LZW tables are fixed arrays of the
// 4096 codes the format allows; the only allocation that grows with the file is the plane of
// numbers, made once the image's size has been checked.
#include "tileset/GifColourNumbers.h"

#include <QBuffer>
#include <QFile>

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kHeaderBytes = 13;        // signature, logical screen size, flags, background, aspect
constexpr int kDescriptorBytes = 9;     // left, top, width, height, flags
constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kTableFlag = 0x80;
constexpr int kTableSizeMask = 0x07;
constexpr int kInterlaceFlag = 0x40;
constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// Bytes of a device, read ahead in blocks.
class ByteSource {
public:
    explicit ByteSource(QIODevice &device) : device_(device) {}

    // The next byte, or -1 at the end of the data.
    int next()
    {
        if (at_ == size_ && !refill())
            return -1;
        return buffer_[at_++];
    }

    bool read(std::uint8_t *to, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int b = next();
            if (b < 0)
                return false;
            to[i] = std::uint8_t(b);
        }
        return true;
    }

    bool skip(int count)
    {
        for (int i = 0; i < count; ++i)
            if (next() < 0)
                return false;
        return true;
    }

private:
    bool refill()
    {
        const qint64 got = device_.read(reinterpret_cast<char *>(buffer_.data()), qint64(buffer_.size()));
        at_ = 0;
        size_ = got > 0 ? int(got) : 0;
        return size_ > 0;
    }

    QIODevice &device_;
    std::array<std::uint8_t, 4096> buffer_;
    int at_ = 0;
    int size_ = 0;
};

int Word(const std::uint8_t *at)
{
    return at[0] | (at[1] << 8);
}

// A table of 2 << (flags & 7) entries of three bytes each.
bool ReadTable(ByteSource &in, int flags, QList<QRgb> *table)
{
    const int entries = 2 << (flags & kTableSizeMask);
    std::uint8_t rgb[3 * 256];
    if (!in.read(rgb, 3 * entries))
        return false;
    table->clear();
    table->reserve(entries);
    for (int i = 0; i < entries; ++i)
        table->append(qRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]));
    return true;
}

// A run of data sub-blocks, up to and with the empty one that ends it.
bool SkipSubBlocks(ByteSource &in)
{
    for (;;) {
        const int length = in.next();
        if (length < 0)
            return false;
        if (length == 0)
            return true;
        if (!in.skip(length))
            return false;
    }
}

// What lies before the first image's data.
struct Layout {
    int screenWidth = 0;
    int screenHeight = 0;
    QList<QRgb> table; // the first image's, or the global one
    bool hasImage = false;
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
};

// Reads the header, the global table and the blocks before the first image descriptor, and that
// descriptor with its local table. A file that ends (or has its trailer) before any image has no
// image; false for anything that is not a GIF's structure.
bool ReadLayout(ByteSource &in, Layout *layout)
{
    std::uint8_t header[kHeaderBytes];
    if (!in.read(header, kHeaderBytes)
        || (std::memcmp(header, "GIF87a", 6) != 0 && std::memcmp(header, "GIF89a", 6) != 0))
        return false;
    layout->screenWidth = Word(header + 6);
    layout->screenHeight = Word(header + 8);
    if ((header[10] & kTableFlag) && !ReadTable(in, header[10], &layout->table))
        return false;
    for (;;) {
        const int block = in.next();
        if (block < 0 || block == kTrailer)
            return true;
        if (block == kExtensionIntroducer) {
            if (in.next() < 0 || !SkipSubBlocks(in))
                return true;
            continue;
        }
        if (block != kImageSeparator)
            return false;
        std::uint8_t descriptor[kDescriptorBytes];
        if (!in.read(descriptor, kDescriptorBytes))
            return false;
        layout->left = Word(descriptor);
        layout->top = Word(descriptor + 2);
        layout->width = Word(descriptor + 4);
        layout->height = Word(descriptor + 6);
        layout->interlaced = descriptor[8] & kInterlaceFlag;
        if ((descriptor[8] & kTableFlag) && !ReadTable(in, descriptor[8], &layout->table))
            return false;
        layout->hasImage = true;
        return true;
    }
}

// The codes of an image's data, least significant bit first, across its sub-blocks.
class CodeSource {
public:
    explicit CodeSource(ByteSource &in) : in_(in) {}

    // The next code of width bits, or -1 when the data ends first.
    int next(int width)
    {
        while (count_ < width) {
            const int b = nextByte();
            if (b < 0)
                return -1;
            bits_ |= std::uint32_t(b) << count_;
            count_ += 8;
        }
        const int code = int(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        count_ -= width;
        return code;
    }

private:
    int nextByte()
    {
        while (left_ == 0) {
            const int length = ended_ ? -1 : in_.next();
            if (length <= 0) {
                ended_ = true;
                return -1;
            }
            left_ = length;
        }
        --left_;
        return in_.next();
    }

    ByteSource &in_;
    int left_ = 0;
    bool ended_ = false;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

// Puts numbers into the plane in the image's row order: top to bottom, or the four passes of an
// interlaced image (every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1).
class PlaneWriter {
public:
    PlaneWriter(QImage &plane, bool interlaced)
        : plane_(plane), interlaced_(interlaced), left_(qint64(plane.width()) * plane.height())
    {
        row_ = plane_.scanLine(0);
    }

    bool done() const { return left_ == 0; }

    void put(std::uint8_t number)
    {
        row_[x_] = number;
        --left_;
        if (++x_ < plane_.width() || left_ == 0)
            return;
        x_ = 0;
        if (!interlaced_) {
            ++y_;
        } else {
            static constexpr int kStart[] = {0, 4, 2, 1};
            static constexpr int kStep[] = {8, 8, 4, 2};
            y_ += kStep[pass_];
            while (y_ >= plane_.height() && pass_ < 3)
                y_ = kStart[++pass_];
        }
        if (y_ >= plane_.height()) { // the passes cover every row, so only a bug could get here
            left_ = 0;
            return;
        }
        row_ = plane_.scanLine(y_);
    }

private:
    QImage &plane_;
    bool interlaced_;
    qint64 left_;
    int x_ = 0;
    int y_ = 0;
    int pass_ = 0;
    uchar *row_ = nullptr;
};

// The LZW data of one image into the plane: true once every pixel has its number.
bool DecodeLzw(ByteSource &in, PlaneWriter &out)
{
    const int minimumBits = in.next();
    if (minimumBits < 2 || minimumBits > 8)
        return false;
    const int clear = 1 << minimumBits;
    const int end = clear + 1;

    // Entry c is the string of entry prefix[c] followed by suffix[c]; first[c] is its first number.
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> suffix{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint8_t, kMaxCodes> string{};
    for (int c = 0; c < clear; ++c)
        suffix[c] = first[c] = std::uint8_t(c);

    CodeSource codes(in);
    int width = minimumBits + 1;
    int next = clear + 2;
    int previous = -1;
    while (!out.done()) {
        const int code = codes.next(width);
        if (code < 0 || code == end)
            return false;
        if (code == clear) {
            width = minimumBits + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            // The first code after a clear names a single number.
            if (code >= clear)
                return false;
            out.put(std::uint8_t(code));
            previous = code;
            continue;
        }
        // A code may name the entry that it is itself about to make (the string before it and
        // that string's first number), but none further on.
        if (code > next || (code == next && next == kMaxCodes))
            return false;
        if (next < kMaxCodes) {
            prefix[next] = std::uint16_t(previous);
            suffix[next] = code < next ? first[code] : first[previous];
            first[next] = first[previous];
            ++next;
            if (next == (1 << width) && width < kMaxCodeBits)
                ++width;
        }
        // Every entry's prefix is an earlier code, so the walk ends within kMaxCodes steps.
        int length = 0;
        int c = code;
        while (c > end) {
            string[length++] = suffix[c];
            c = prefix[c];
        }
        string[length++] = std::uint8_t(c);
        while (length > 0 && !out.done())
            out.put(string[--length]);
        previous = code;
    }
    return true;
}

} // namespace

ColourNumbers DecodeGifColourNumbers(QIODevice &device, qint64 maxPixels)
{
    ByteSource in(device);
    Layout layout;
    if (!ReadLayout(in, &layout) || !layout.hasImage || layout.table.isEmpty())
        return {};
    if (layout.left != 0 || layout.top != 0 || layout.width != layout.screenWidth
        || layout.height != layout.screenHeight || layout.width == 0 || layout.height == 0
        || qint64(layout.width) * layout.height > maxPixels)
        return {};

    QImage plane(layout.width, layout.height, QImage::Format_Indexed8);
    if (plane.isNull())
        return {};
    PlaneWriter out(plane, layout.interlaced);
    if (!DecodeLzw(in, out))
        return {};
    return WithColourTable(std::move(plane), layout.table);
}

ColourNumbers DecodeGifColourNumbers(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeGifColourNumbers(buffer, maxPixels);
}

ColourNumbers DecodeGifColourNumbersFile(const QString &path, qint64 maxPixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeGifColourNumbers(file, maxPixels);
}

std::optional<QList<QRgb>> ReadGifColourTable(QIODevice &device)
{
    ByteSource in(device);
    Layout layout;
    if (!ReadLayout(in, &layout) || layout.table.isEmpty())
        return std::nullopt;
    return layout.table;
}
