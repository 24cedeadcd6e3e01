// PNG decoding with libpng, straight into a Format_RGB32 image, or for a palette PNG into an image
// of its colour numbers that the colours are then looked up from.
//
// libpng reports errors by longjmp back to the setjmp in DecodeInto and ReadPaletteInto. Nothing
// with a destructor lives in their frames: the images and tables they fill belong to the caller
// and only plain values cross the jump, so the jump never skips a destructor. Rows are read one at
// a time into the image itself; with interlacing each pass writes only its own pixels into them,
// so no row table is needed and every pixel is written exactly once.
#include "tileset/PngDecoder.h"

#include <QBuffer>
#include <QFile>

#include <png.h>

#include <climits>
#include <csetjmp>

namespace {

// The file is read as libpng asks for it, so a file far larger than any tile set is never held in
// memory as a whole.
void ReadFromDevice(png_structp png, png_bytep out, size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char *>(out), qint64(length)) != qint64(length))
        png_error(png, "unexpected end of data");
}

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
    // Warnings concern ancillary chunks only; the pixels are still good.
}

// A QImage row of 32-bit pixels must fit in an int, so the width is limited to a quarter of that.
constexpr png_uint_32 kMaxWidth = INT_MAX / 4;
constexpr png_uint_32 kMaxHeight = INT_MAX;

constexpr int kPaletteSize = 256;
// What a number past the end of a PNG's palette shows: libpng keeps a palette of 256 entries, those
// the file does not give being zero.
constexpr QRgb kPastPalette = 0xFF000000u;

// Whether a decoded picture keeps the file's transparency: the tile set shows every pixel's stored
// colour, while a picture to import tells colour 0 by its alpha as well.
enum class Alpha { Dropped, Kept };

// A palette as plain values, so that it may be filled where libpng can jump.
struct PlainPalette {
    QRgb colours[kPaletteSize];
    int count = 0;
};

// Copies the palette of a colour type 3 PNG whose header has been read; a PNG of that type
// without one is refused by libpng before its image data.
void CopyPalette(png_structp png, png_infop info, PlainPalette *palette)
{
    png_colorp entries = nullptr;
    int count = 0;
    if (!png_get_PLTE(png, info, &entries, &count) || count < 1 || count > kPaletteSize)
        png_error(png, "no usable palette");
    for (int i = 0; i < kPaletteSize; ++i)
        palette->colours[i] = i < count ? qRgb(entries[i].red, entries[i].green, entries[i].blue) : kPastPalette;
    palette->count = count;
}

// Gives the palette's colours the alpha of the tRNS chunk, which lists the alpha of the first
// entries; the others stay opaque.
void ApplyTransparency(png_structp png, png_infop info, PlainPalette *palette)
{
    png_bytep alphas = nullptr;
    int count = 0;
    if (!png_get_tRNS(png, info, &alphas, &count, nullptr) || !alphas)
        return;
    for (int i = 0; i < count && i < kPaletteSize; ++i)
        palette->colours[i] = (palette->colours[i] & 0x00FFFFFFu) | (QRgb(alphas[i]) << 24);
}

// The palette PNG's numbers, one byte each, into *numbers; its colours are looked up afterwards.
// Unless alpha is kept, tRNS is ignored: the numbers are what the file stores, and their colours
// are the palette's.
bool DecodeNumbersInto(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                       Alpha alpha, QImage *numbers, PlainPalette *palette)
{
    png_set_packing(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width))
        png_error(png, "unexpected row layout");
    CopyPalette(png, info, palette);
    if (alpha == Alpha::Kept)
        ApplyTransparency(png, info, palette);

    *numbers = QImage(int(width), int(height), QImage::Format_Indexed8);
    if (numbers->isNull())
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < int(height); ++y)
            png_read_row(png, numbers->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

// Fills *image, or for a palette PNG *numbers and *palette, from the stream already attached to
// png. Returns false on any libpng error and on a refused size, and the targets may then hold
// anything.
bool DecodeInto(png_structp png, png_infop info, qint64 maxPixels, Alpha alpha, QImage *image,
                QImage *numbers, PlainPalette *palette)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxWidth || height > kMaxHeight
        || qint64(width) * qint64(height) > maxPixels)
        return false;

    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    if (colourType == PNG_COLOR_TYPE_PALETTE)
        return DecodeNumbersInto(png, info, width, height, alpha, numbers, palette);

    // Stored colours are kept exactly: no gamma, no background. Unless alpha is kept, tRNS is
    // never made into alpha and an alpha channel is dropped; kept, a picture without either is
    // opaque.
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (alpha == Alpha::Kept && png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (alpha == Alpha::Dropped)
        png_set_strip_alpha(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    if (alpha == Alpha::Kept)
        png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row layout");

    *image = QImage(int(width), int(height),
                    alpha == Alpha::Kept ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image->isNull())
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < int(height); ++y)
            png_read_row(png, image->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

// A reader for the device after its signature: nullptr when the signature is not PNG's or libpng
// cannot start. Release with png_destroy_read_struct.
png_structp StartReading(QIODevice &device, png_infop *info)
{
    png_byte signature[8];
    if (device.read(reinterpret_cast<char *>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8))
        return nullptr;

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return nullptr;
    *info = png_create_info_struct(png);
    if (!*info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &device, ReadFromDevice);
    png_set_sig_bytes(png, 8);
    // Only the pixels are used, so every ancillary chunk but tRNS is skipped unread. libpng
    // allocates the whole stated length of text, sPLT, sCAL, pCAL and eXIf chunks before it reads
    // their data: a 41-byte file claiming a 2 GiB tEXt chunk would cost 2 GiB.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    return png;
}

// The colours of a palette PNG, looked up from its numbers.
QImage ColoursOfNumbers(const QImage &numbers, const PlainPalette &palette, Alpha alpha)
{
    QImage picture(numbers.size(), alpha == Alpha::Kept ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    for (int y = 0; y < numbers.height(); ++y) {
        const uchar *from = numbers.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < numbers.width(); ++x)
            to[x] = palette.colours[from[x]];
    }
    return picture;
}

// Decodes from the device's current position onwards.
DecodedPicture DecodePngStream(QIODevice &device, qint64 maxPixels, Alpha alpha)
{
    png_infop info = nullptr;
    png_structp png = StartReading(device, &info);
    if (!png)
        return {};
    // libpng refuses oversized headers itself as well, before it allocates anything.
    const qint64 widthLimit = qBound<qint64>(1, maxPixels, kMaxWidth);
    const qint64 heightLimit = qBound<qint64>(1, maxPixels, kMaxHeight);
    png_set_user_limits(png, png_uint_32(widthLimit), png_uint_32(heightLimit));

    DecodedPicture decoded;
    QImage numbers;
    PlainPalette palette;
    const bool ok = DecodeInto(png, info, maxPixels, alpha, &decoded.picture, &numbers, &palette);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return {};
    if (numbers.isNull())
        return decoded;
    decoded.picture = ColoursOfNumbers(numbers, palette, alpha);
    if (decoded.picture.isNull())
        return {};
    decoded.numbers = WithColourTable(std::move(numbers),
                                      QList<QRgb>(palette.colours, palette.colours + palette.count));
    return decoded;
}

// Reads the header chunks up to the image data and copies the palette of a colour type 3 PNG.
bool ReadPaletteInto(png_structp png, png_infop info, PlainPalette *palette)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        return false;
    CopyPalette(png, info, palette);
    return true;
}

DecodedPicture DecodeBytes(const QByteArray &bytes, qint64 maxPixels, Alpha alpha)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodePngStream(buffer, maxPixels, alpha);
}

DecodedPicture DecodeFile(const QString &path, qint64 maxPixels, Alpha alpha)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodePngStream(file, maxPixels, alpha);
}

} // namespace

DecodedPicture DecodePngPicture(const QByteArray &bytes, qint64 maxPixels)
{
    return DecodeBytes(bytes, maxPixels, Alpha::Dropped);
}

DecodedPicture DecodePngPictureFile(const QString &path, qint64 maxPixels)
{
    return DecodeFile(path, maxPixels, Alpha::Dropped);
}

DecodedPicture DecodePngPictureWithAlphaFile(const QString &path, qint64 maxPixels)
{
    return DecodeFile(path, maxPixels, Alpha::Kept);
}

QImage DecodePng(const QByteArray &bytes, qint64 maxPixels)
{
    return DecodePngPicture(bytes, maxPixels).picture;
}

QImage DecodePngFile(const QString &path, qint64 maxPixels)
{
    return DecodePngPictureFile(path, maxPixels).picture;
}

std::optional<QList<QRgb>> ReadPngColourTable(QIODevice &device)
{
    png_infop info = nullptr;
    png_structp png = StartReading(device, &info);
    if (!png)
        return std::nullopt;
    PlainPalette palette;
    const bool ok = ReadPaletteInto(png, info, &palette);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok)
        return std::nullopt;
    return QList<QRgb>(palette.colours, palette.colours + palette.count);
}
