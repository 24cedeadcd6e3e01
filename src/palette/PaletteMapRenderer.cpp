// The palette map render. A full render runs after every map render, weight change and tab
// switch, on maps of up to 1024 x 1024 cells with the window disabled, so it works on whole
// scanlines: each swatch pixel is weighted once per render into a table, and the blend of a row
// of eight pixels is plain 16-bit arithmetic that the compiler turns into vector code, in the
// build of the blend loop that suits the processor (PaletteBlend.h).
#include "palette/PaletteMapRenderer.h"

#include "palette/PaletteBlend.h"
#include "palette/PaletteStrip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

static_assert(kSwatchSize == kBlendCellSide);
constexpr int kCellBytes = kBlendCellRowBytes; // one row of a cell, 4 bytes a pixel
constexpr int kWeighedSwatchSize = kSwatchSize * kCellBytes;

// One swatch with every byte times the weight, plus 128 (the 127 of the rounding and the 1 of
// the blend's division, PaletteBlendPlain.cpp), row by row: [y][x * 4 + channel]. It saves the
// render one multiplication per channel and pixel.
using WeighedSwatch = std::array<std::uint16_t, kWeighedSwatchSize>;

// The table is never the picture's bytes; saying so lets this become vector code too.
inline void WeighRow(std::uint16_t *__restrict to, const uchar *__restrict from, std::uint16_t w)
{
    for (int i = 0; i < kCellBytes; ++i)
        to[i] = std::uint16_t(std::uint16_t(from[i]) * w + 128);
}

void WeighSwatch(WeighedSwatch &table, const QImage &swatches, int palette, int weight)
{
    const uchar *row = swatches.constBits() + palette * kCellBytes;
    const qsizetype stride = swatches.bytesPerLine();
    for (int y = 0; y < kSwatchSize; ++y, row += stride)
        WeighRow(table.data() + y * kCellBytes, row, std::uint16_t(weight));
}

// What a render reads and where it writes. Null pictures when the swatch picture is too small to
// hold every palette.
struct Canvas {
    QImage tiles;    // Format_RGB32; its own reference, so writing palMap never changes it
    QImage swatches; // Format_RGB32
    int mapWidth = 0;
    int columns = 0; // whole cells inside both pictures
    int rows = 0;
};

Canvas Prepare(QImage &palMap, const QImage &tileMap, const QImage &swatches)
{
    Canvas canvas;
    if (swatches.width() < kPaletteStripWidth || swatches.height() < kPaletteStripHeight)
        return canvas;
    const auto rgb32 = [](const QImage &image) {
        return image.format() == QImage::Format_RGB32
                   ? image
                   : image.convertToFormat(QImage::Format_RGB32);
    };
    canvas.swatches = rgb32(swatches);
    canvas.tiles = rgb32(tileMap);
    if (!palMap.isNull() && palMap.format() != QImage::Format_RGB32)
        palMap = palMap.convertToFormat(QImage::Format_RGB32);
    canvas.mapWidth = canvas.tiles.width() / kSwatchSize;
    canvas.columns = std::min(canvas.mapWidth, palMap.width() / kSwatchSize);
    canvas.rows = std::min(canvas.tiles.height(), palMap.height()) / kSwatchSize;
    return canvas;
}

int EntryPalette(const ByteBuffer &mapData, std::size_t entry)
{
    const std::size_t high = 2 * entry + 1;
    return high < mapData.size() ? mapData[high] >> 4 : 0;
}

} // namespace

bool RenderPaletteMapImage(QImage &palMap, const QImage &tileMap, const ByteBuffer &mapData,
                           ColourMode mode, const QImage &swatches, int weight)
{
    if (!HasPalettes(mode))
        return false;
    const Canvas canvas = Prepare(palMap, tileMap, swatches);
    if (canvas.swatches.isNull())
        return false;
    if (canvas.columns <= 0 || canvas.rows <= 0)
        return true;

    const int w = weight & 0xFF;
    std::array<WeighedSwatch, kPaletteCount> table;
    for (int p = 0; p < kPaletteCount; ++p)
        WeighSwatch(table[std::size_t(p)], canvas.swatches, p, w);
    const auto tileWeight = std::uint16_t(255 - w);

    // The one detach of the target.
    uchar *const targetBits = palMap.bits();
    const qsizetype targetStride = palMap.bytesPerLine();
    const uchar *const tileBits = canvas.tiles.constBits();
    const qsizetype tileStride = canvas.tiles.bytesPerLine();

    const PaletteBlendFunction blend = PaletteBlendFor(ActiveSimdBuild());
    std::vector<const std::uint16_t *> cellSwatch(static_cast<std::size_t>(canvas.columns));
    PaletteBlendRow row;
    row.toStride = targetStride;
    row.tileStride = tileStride;
    row.weighedSwatch = cellSwatch.data();
    row.columns = canvas.columns;
    row.tileWeight = tileWeight;
    for (int r = 0; r < canvas.rows; ++r) {
        const std::size_t firstEntry = std::size_t(r) * std::size_t(canvas.mapWidth);
        for (int c = 0; c < canvas.columns; ++c)
            cellSwatch[std::size_t(c)] =
                table[std::size_t(EntryPalette(mapData, firstEntry + std::size_t(c)))].data();
        const qsizetype y = qsizetype(r) * kSwatchSize;
        row.to = targetBits + y * targetStride;
        row.tile = tileBits + y * tileStride;
        blend(row);
    }
    return true;
}

bool RenderPaletteMapCell(QImage &palMap, const QImage &tileMap, const ByteBuffer &mapData,
                          ColourMode mode, int column, int row, const QImage &swatches,
                          int weight)
{
    if (!HasPalettes(mode))
        return false;
    const Canvas canvas = Prepare(palMap, tileMap, swatches);
    if (canvas.swatches.isNull() || column < 0 || row < 0 || column >= canvas.columns
        || row >= canvas.rows)
        return false;

    const int w = weight & 0xFF;
    const std::size_t entry = std::size_t(row) * std::size_t(canvas.mapWidth) + std::size_t(column);
    WeighedSwatch swatch;
    WeighSwatch(swatch, canvas.swatches, EntryPalette(mapData, entry), w);
    const auto tileWeight = std::uint16_t(255 - w);

    const std::uint16_t *const weighed = swatch.data();
    const qsizetype y = qsizetype(row) * kSwatchSize;
    PaletteBlendRow cell;
    cell.to = palMap.bits() + y * palMap.bytesPerLine() + qsizetype(column) * kCellBytes;
    cell.toStride = palMap.bytesPerLine();
    cell.tile =
        canvas.tiles.constBits() + y * canvas.tiles.bytesPerLine() + qsizetype(column) * kCellBytes;
    cell.tileStride = canvas.tiles.bytesPerLine();
    cell.weighedSwatch = &weighed;
    cell.columns = 1;
    cell.tileWeight = tileWeight;
    PaletteBlendFor(ActiveSimdBuild())(cell);
    return true;
}
