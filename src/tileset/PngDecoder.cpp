// PNG decoding with libpng, straight into a Format_RGB32 image.
//
// libpng reports errors by longjmp back to the setjmp in DecodeInto. Nothing with a destructor
// lives in that function's frame: the image it fills belongs to the caller and only plain values
// cross the jump, so the jump never skips a destructor. Rows are read one at a time into the image
// itself; with interlacing each pass writes only its own pixels into them, so no row table is
// needed and every pixel is written exactly once.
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

// Fills *image from the stream already attached to png. Returns false on any libpng error and on a
// refused size, and *image may then hold anything.
bool DecodeInto(png_structp png, png_infop info, qint64 maxPixels, QImage *image)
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

    // Stored colours are kept exactly: no gamma, no background, and any alpha (from an alpha
    // channel or from tRNS, which palette expansion turns into one) is dropped afterwards.
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    png_set_strip_alpha(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "unexpected row layout");

    *image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (image->isNull())
        return false;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < int(height); ++y)
            png_read_row(png, image->scanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

// Decodes from the device's current position onwards.
QImage DecodePngStream(QIODevice &device, qint64 maxPixels)
{
    png_byte signature[8];
    if (device.read(reinterpret_cast<char *>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8))
        return QImage();

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }

    png_set_read_fn(png, &device, ReadFromDevice);
    png_set_sig_bytes(png, 8);
    // Only the pixels are used, so every ancillary chunk but tRNS is skipped unread. libpng
    // allocates the whole stated length of text, sPLT, sCAL, pCAL and eXIf chunks before it reads
    // their data: a 41-byte file claiming a 2 GiB tEXt chunk would cost 2 GiB.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // libpng refuses oversized headers itself as well, before it allocates anything.
    const qint64 widthLimit = qBound<qint64>(1, maxPixels, kMaxWidth);
    const qint64 heightLimit = qBound<qint64>(1, maxPixels, kMaxHeight);
    png_set_user_limits(png, png_uint_32(widthLimit), png_uint_32(heightLimit));

    QImage image;
    const bool ok = DecodeInto(png, info, maxPixels, &image);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok ? image : QImage();
}

} // namespace

QImage DecodePng(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodePngStream(buffer, maxPixels);
}

QImage DecodePngFile(const QString &path, qint64 maxPixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return DecodePngStream(file, maxPixels);
}
