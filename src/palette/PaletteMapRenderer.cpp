// The palette map render. A full render runs after every map render, weight change and tab
// switch, on maps of up to 1024 x 1024 cells with the window disabled, so it works on whole
// scanlines: each swatch pixel is weighted once per render into a table, and the blend of a row
// of eight pixels is plain 16-bit arithmetic that the compiler turns into vector code.
#include "palette/PaletteMapRenderer.h"

#include "mapdata/YetAnotherModule.h"
#include "palette/PaletteStrip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kCellBytes = kSwatchSize * 4;           // one row of a cell, 4 bytes a pixel
constexpr int kSwatchTableRow = kCellBytes;           // weighted bytes per swatch row
constexpr int kSwatchTableCell = kSwatchSize * kSwatchTableRow;

// Every byte of the strip times the weight, plus the 127 of the rounding:
// table[p][y][x * 4 + channel]. One multiplication fewer per channel and pixel in the render.
using SwatchTable = std::array<std::uint16_t, kPaletteCount * kSwatchTableCell>;

void WeighSwatches(SwatchTable &table, const QImage &swatches, int weight)
{
    for (int y = 0; y < kSwatchSize; ++y) {
        const uchar *row = swatches.constScanLine(y);
        for (int p = 0; p < kPaletteCount; ++p)
            for (int i = 0; i < kCellBytes; ++i)
                table[std::size_t(p * kSwatchTableCell + y * kSwatchTableRow + i)] =
                    std::uint16_t(row[p * kCellBytes + i] * weight + 127);
    }
}

// 0xFF on the alpha byte of each pixel of a cell row, wherever the machine keeps that byte.
struct AlphaMask {
    std::array<uchar, kCellBytes> bytes{};
    AlphaMask()
    {
        const std::uint32_t opaque = 0xFF000000u;
        for (int x = 0; x < kSwatchSize; ++x)
            std::memcpy(bytes.data() + 4 * x, &opaque, 4);
    }
};

// One row of a cell, byte by byte, so the channel order of the pixels does not matter. With
// x = swatch * w + tile * (255 - w) + 127, at most 65152, (x + 1 + (x >> 8)) >> 8 is exactly
// x div 255, and every step fits 16 bits. Alpha is set opaque whatever the tile map held there,
// as Format_RGB32 requires.
inline void BlendCellRow(uchar *__restrict to, const uchar *__restrict tile,
                         const std::uint16_t *__restrict weighedSwatch, std::uint16_t tileWeight,
                         const uchar *__restrict alpha)
{
    for (int i = 0; i < kCellBytes; ++i) {
        const auto x = std::uint16_t(std::uint16_t(tile[i]) * tileWeight + weighedSwatch[i]);
        to[i] = uchar((std::uint16_t(x + 1 + (x >> 8)) >> 8) | alpha[i]);
    }
}

// The pictures the render reads, as Format_RGB32 (alpha 0xFF, which the blend keeps), or null
// pictures when the swatches are too small to hold every palette.
struct Sources {
    QImage tiles;
    QImage swatches;
};

Sources PrepareSources(const QImage &tileMap, const QImage &swatches)
{
    Sources s;
    if (swatches.width() < kPaletteStripWidth || swatches.height() < kPaletteStripHeight)
        return s;
    s.swatches = swatches.format() == QImage::Format_RGB32
                     ? swatches
                     : swatches.convertToFormat(QImage::Format_RGB32);
    s.tiles = tileMap.format() == QImage::Format_RGB32
                  ? tileMap
                  : tileMap.convertToFormat(QImage::Format_RGB32);
    return s;
}

void PrepareTarget(QImage &palMap)
{
    if (!palMap.isNull() && palMap.format() != QImage::Format_RGB32)
        palMap = palMap.convertToFormat(QImage::Format_RGB32);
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
    if (mode != ColourMode::Bpp4)
        return false;
    const Sources src = PrepareSources(tileMap, swatches);
    if (src.swatches.isNull())
        return false;
    PrepareTarget(palMap);

    const int w = weight & 0xFF;
    SwatchTable table;
    WeighSwatches(table, src.swatches, w);
    const auto tileWeight = std::uint16_t(255 - w);

    const int mapWidth = src.tiles.width() / kSwatchSize;
    const int columns = std::min(mapWidth, palMap.width() / kSwatchSize);
    const int rows = std::min(src.tiles.height(), palMap.height()) / kSwatchSize;
    if (columns <= 0 || rows <= 0)
        return true;

    // The one detach of the target; src holds its own reference to the tile pixels.
    uchar *const targetBits = palMap.bits();
    const qsizetype targetStride = palMap.bytesPerLine();
    const uchar *const tileBits = src.tiles.constBits();
    const qsizetype tileStride = src.tiles.bytesPerLine();

    static const AlphaMask alpha;
    std::vector<const std::uint16_t *> cellSwatch(static_cast<std::size_t>(columns));
    for (int r = 0; r < rows; ++r) {
        const std::size_t firstEntry = std::size_t(r) * std::size_t(mapWidth);
        for (int c = 0; c < columns; ++c)
            cellSwatch[std::size_t(c)] =
                table.data()
                + EntryPalette(mapData, firstEntry + std::size_t(c)) * kSwatchTableCell;
        for (int dy = 0; dy < kSwatchSize; ++dy) {
            const int y = r * kSwatchSize + dy;
            uchar *to = targetBits + y * targetStride;
            const uchar *tile = tileBits + y * tileStride;
            const int swatchRow = dy * kSwatchTableRow;
            for (int c = 0; c < columns; ++c, to += kCellBytes, tile += kCellBytes)
                BlendCellRow(to, tile, cellSwatch[std::size_t(c)] + swatchRow, tileWeight,
                             alpha.bytes.data());
        }
    }
    return true;
}

bool RenderPaletteMapCell(QImage &palMap, const QImage &tileMap, const ByteBuffer &mapData,
                          ColourMode mode, int column, int row, const QImage &swatches,
                          int weight)
{
    if (mode != ColourMode::Bpp4)
        return false;
    const Sources src = PrepareSources(tileMap, swatches);
    if (src.swatches.isNull())
        return false;
    const int mapWidth = src.tiles.width() / kSwatchSize;
    const int columns = std::min(mapWidth, palMap.width() / kSwatchSize);
    const int rows = std::min(src.tiles.height(), palMap.height()) / kSwatchSize;
    if (column < 0 || row < 0 || column >= columns || row >= rows)
        return false;
    PrepareTarget(palMap);

    const std::size_t entry = std::size_t(row) * std::size_t(mapWidth) + std::size_t(column);
    const int x = column * kSwatchSize, y = row * kSwatchSize;
    YetAnotherModule::BlendRect(palMap, x, y, kSwatchSize, src.tiles, x, y, src.swatches,
                                EntryPalette(mapData, entry) * kSwatchSize, 0, weight);
    return true;
}
