// Tile pixel work through direct scanline access.
#include "mapview/TileDrawing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using Pixel = std::uint32_t;

bool Is32Bit(const QImage &image)
{
    // The code below handles pixels as 32-bit words, so null images and other depths must be
    // turned away before a scanline is touched.
    return !image.isNull() && image.depth() == 32;
}

Pixel StoredColour(const QImage &image, QRgb colour)
{
    // Format_RGB32 expects its top byte to be 0xFF, so 0x00123456 is stored as 0xFF123456; other
    // formats get the colour unchanged.
    return image.format() == QImage::Format_RGB32 ? (colour | 0xFF000000u) : colour;
}

bool MirrorsHorizontally(int flipNumber)
{
    // Flip numbers are decimal digits, not bits: the units digit is the horizontal mirror, the
    // tens digit the vertical one. Numbers other than 1, 10 and 11 mirror nothing.
    return flipNumber == 1 || flipNumber == 11;
}

bool MirrorsVertically(int flipNumber)
{
    return flipNumber == 10 || flipNumber == 11;
}

} // namespace

bool CopyTile(QImage &dst, int dx, int dy, const QImage &src, int sx, int sy, int flipNumber)
{
    if (!Is32Bit(dst) || !Is32Bit(src))
        return false;
    // The source tile must lie wholly inside src. For an image smaller than a tile the limit is
    // negative, so every position is refused.
    if (sx < 0 || sy < 0 || sx > src.width() - kTileSize || sy > src.height() - kTileSize)
        return false;

    // The target, unlike the source, may hang over the edge and is clipped. A cell wholly outside
    // counts as success, so false means an unusable image or source position.
    const QRect cell = QRect(dx, dy, kTileSize, kTileSize) & dst.rect();
    if (cell.isEmpty())
        return true;

    // The block goes through a local copy, so drawing an image onto itself is safe. bits() is
    // taken first: should it detach dst and dst be src, the source pointer then sees the copy.
    uchar *dstBits = dst.bits();
    const qsizetype dstStride = dst.bytesPerLine();
    const uchar *srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();

    const uchar *srcRow = srcBits + sy * srcStride + sx * qsizetype(sizeof(Pixel));
    const bool hFlip = MirrorsHorizontally(flipNumber);
    const bool vFlip = MirrorsVertically(flipNumber);
    // Equal pointers mean one shared image, where the two tiles may overlap; memcpy does not allow
    // that, so such copies take the block below.
    if (!hFlip && !vFlip && cell.width() == kTileSize && cell.height() == kTileSize
        && dstBits != srcBits) {
        // The common case of painting: a whole plain tile between two pictures, row by row.
        uchar *to = dstBits + dy * dstStride + dx * qsizetype(sizeof(Pixel));
        for (int y = 0; y < kTileSize; ++y, to += dstStride, srcRow += srcStride)
            std::memcpy(to, srcRow, kTileSize * sizeof(Pixel));
        return true;
    }

    // The whole tile is read even when the cell is clipped, as mirroring can bring any part of it
    // into view.
    Pixel block[kTileSize][kTileSize];
    for (int y = 0; y < kTileSize; ++y, srcRow += srcStride)
        std::memcpy(block[y], srcRow, sizeof block[y]);
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const Pixel *from = block[vFlip ? kTileSize - 1 - (y - dy) : y - dy];
        Pixel *to = reinterpret_cast<Pixel *>(dstBits + y * dstStride);
        // Offsets count from the unclipped dx, so a clipped tile keeps its place: with dx = -3 and
        // a horizontal mirror, x = 0 takes column 7 - 3 = 4.
        for (int x = cell.left(); x <= cell.right(); ++x)
            to[x] = from[hFlip ? kTileSize - 1 - (x - dx) : x - dx];
    }
    return true;
}

void FillCell(QImage &dst, int dx, int dy, QRgb colour)
{
    if (!Is32Bit(dst))
        return;
    const QRect cell = QRect(dx, dy, kTileSize, kTileSize) & dst.rect();
    if (cell.isEmpty())
        return;
    const Pixel value = StoredColour(dst, colour);
    uchar *bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        Pixel *row = reinterpret_cast<Pixel *>(bits + y * stride);
        // QRect's right() is the last column inside, so one is added for the end that std::fill
        // excludes: columns 8 to 15 end at 16.
        std::fill(row + cell.left(), row + cell.right() + 1, value);
    }
}

void MirrorArea(QImage &image, const QRect &area, int flipNumber)
{
    const bool hFlip = MirrorsHorizontally(flipNumber);
    const bool vFlip = MirrorsVertically(flipNumber);
    if ((!hFlip && !vFlip) || !Is32Bit(image))
        return;
    // The area is clipped before it is mirrored, so an area reaching past the image turns about
    // the centre of its visible part.
    const QRect r = area.normalized() & image.rect();
    if (r.isEmpty())
        return;

    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<Pixel *>(bits + y * stride) + r.left(); };
    const int width = r.width();

    if (vFlip) {
        // Swapping rows from both ends turns the area upside down; with hFlip as well every row
        // is reversed on the way, which makes the half turn.
        for (int top = r.top(), bottom = r.bottom(); top < bottom; ++top, --bottom) {
            Pixel *a = row(top);
            Pixel *b = row(bottom);
            if (hFlip) {
                // Each pixel trades places with the one diagonally opposite: in an area 8 wide,
                // a[0] swaps with b[7].
                for (int x = 0; x < width; ++x)
                    std::swap(a[x], b[width - 1 - x]);
            } else {
                std::swap_ranges(a, a + width, b);
            }
        }
        // The middle row of an odd height stays in place and only needs the horizontal turn.
        if (hFlip && r.height() % 2 == 1) {
            // The loop above ends when top meets bottom: with a height of 5 it swaps rows 0 and 4,
            // then 1 and 3, and leaves row 2.
            Pixel *middle = row(r.top() + r.height() / 2);
            std::reverse(middle, middle + width);
        }
    } else {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            Pixel *p = row(y);
            std::reverse(p, p + width);
        }
    }
}

void FlipPicture(QImage &view, int number, bool multiTile, bool flipTilesOnly, int selWidth,
                 int selHeight)
{
    if (number == 0)
        return;
    if (!multiTile) {
        MirrorArea(view, QRect(0, 0, kTileSize, kTileSize), number);
    } else if (flipTilesOnly) {
        // Each tile is mirrored where it stands, so the arrangement is kept. Pixels beyond the
        // last whole tile are not touched.
        const int columns = view.width() / kTileSize;
        const int rows = view.height() / kTileSize;
        for (int ty = 0; ty < rows; ++ty)
            for (int tx = 0; tx < columns; ++tx)
                MirrorArea(view, QRect(tx * kTileSize, ty * kTileSize, kTileSize, kTileSize),
                           number);
    } else if (selWidth > 0 && selHeight > 0) {
        // Here the selection turns as one block, so tiles change places as well; MirrorArea clips
        // a selection larger than the view.
        MirrorArea(view, QRect(0, 0, selWidth * kTileSize, selHeight * kTileSize), number);
    }
}

void StretchTile6x(QImage &dst, const QImage &src)
{
    if (!Is32Bit(dst) || !Is32Bit(src))
        return;
    // A source smaller than a tile is stretched only as far as it reaches, which keeps the reads
    // inside it; the rest of dst keeps its pixels.
    const int srcWidth = std::min(kTileSize, src.width());
    const int srcHeight = std::min(kTileSize, src.height());
    const int width = std::min(srcWidth * kPreviewScale, dst.width());
    const int height = std::min(srcHeight * kPreviewScale, dst.height());
    if (width <= 0 || height <= 0)
        return;

    uchar *dstBits = dst.bits();
    const qsizetype dstStride = dst.bytesPerLine();
    const uchar *srcBits = src.constBits();
    const qsizetype srcStride = src.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const Pixel *from = reinterpret_cast<const Pixel *>(srcBits + (y / kPreviewScale) * srcStride);
        Pixel *to = reinterpret_cast<Pixel *>(dstBits + y * dstStride);
        // The integer division repeats each source pixel kPreviewScale times across, and the row
        // choice above does the same downwards, with no blending.
        for (int x = 0; x < width; ++x)
            to[x] = from[x / kPreviewScale];
    }
}

bool ClampBlockPosition(int viewWidth, int viewHeight, int blockWidth, int blockHeight, int &x,
                        int &y)
{
    // A point outside the view is refused with x and y left as they were.
    if (x < 0 || x > viewWidth - 1 || y < 0 || y > viewHeight - 1)
        return false;
    // The limit is a pixel in the last cell where the block still fits: a view 256 wide and a
    // block of 3 tiles give 255 - 16 = 239, in cell 29, so the block covers cells 29 to 31. The
    // inner max keeps the limit at 0 for a block wider than the view, since std::clamp needs its
    // upper bound not below its lower.
    x = std::clamp(x, 0, std::max(0, viewWidth - 1 - kTileSize * (blockWidth - 1)));
    y = std::clamp(y, 0, std::max(0, viewHeight - 1 - kTileSize * (blockHeight - 1)));
    return true;
}
