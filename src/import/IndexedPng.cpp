// libpng reports errors by longjmp back to the setjmp in WriteInto. Nothing with a destructor
// lives in its frame: the bytes are appended to the caller's buffer and only plain values cross
// the jump.
#include "import/IndexedPng.h"

#include <png.h>

#include <csetjmp>

namespace {

// Encodes an 8-bit indexed image as a PNG held in memory. EncodeIndexedPng checks the image and
// its table before libpng is touched, creates libpng's two structures and passes them to
// WriteInto. The encoded data comes back through AppendToBuffer, which finds the caller's buffer
// by the io pointer. An error during writing makes WriteInto return false, and the structures are
// freed on that path too.
constexpr int kMaxColours = 256;

void AppendToBuffer(png_structp png, png_bytep data, size_t length)
{
    auto *out = static_cast<QByteArray *>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void NoFlush(png_structp) {}

// libpng does not allow its error handler to return. The 1 is what setjmp in WriteInto then
// yields, which takes the failure branch there.
[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

bool WriteInto(png_structp png, png_infop info, const QImage *numbers, const png_color *palette, int count)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(numbers->width()), png_uint_32(numbers->height()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, count);
    png_write_info(png, info);
    for (int y = 0; y < numbers->height(); ++y)
        png_write_row(png, numbers->constScanLine(y));
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray EncodeIndexedPng(const QImage &numbers, const QList<QRgb> &table)
{
    if (numbers.isNull() || numbers.format() != QImage::Format_Indexed8 || table.isEmpty()
        || table.size() > kMaxColours)
        return {};
    // Each pixel is an index into the palette: with a table of 4 colours a 3 passes and a 4
    // refuses the whole image.
    for (int y = 0; y < numbers.height(); ++y) {
        const uchar *row = numbers.constScanLine(y);
        for (int x = 0; x < numbers.width(); ++x)
            if (row[x] >= table.size())
                return {};
    }
    png_color palette[kMaxColours];
    for (int i = 0; i < table.size(); ++i)
        palette[i] = {png_byte(qRed(table[i])), png_byte(qGreen(table[i])), png_byte(qBlue(table[i]))};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    QByteArray bytes;
    png_set_write_fn(png, &bytes, AppendToBuffer, NoFlush);
    const bool ok = WriteInto(png, info, &numbers, palette, int(table.size()));
    png_destroy_write_struct(&png, &info);
    // After a failure the buffer may hold the start of a PNG, so it is dropped and not returned.
    return ok ? bytes : QByteArray();
}
