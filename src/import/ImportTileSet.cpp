// Laying out the tile set written.
#include "import/ImportTileSet.h"

#include <cstring>

QImage LayOutTileSet(const NewTiles &tiles, int tilesPerRow, ColourMode mode, const QImage &loaded,
                     const QList<QRgb> &table)
{
    const int loadedRows = loaded.isNull() ? 0 : loaded.height() / 8;
    // Rounds up to whole rows: 17 tiles at 16 a row give (17 + 15) / 16 = 2 rows. The 15 places
    // left over keep the 0 from fill.
    const int newRows = (tiles.count() + tilesPerRow - 1) / tilesPerRow;
    QImage picture(tilesPerRow * 8, (loadedRows + newRows) * 8, QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable(table);
    picture.fill(0);
    uchar *bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    // Copied line by line because the two images may differ in bytes per line. The loaded picture
    // must have one byte a pixel and be at least tilesPerRow * 8 pixels wide.
    for (int y = 0; y < loadedRows * 8; ++y)
        std::memcpy(bits + y * stride, loaded.constScanLine(y), std::size_t(picture.width()));

    for (int t = 0; t < tiles.count(); ++t) {
        const int left = (t % tilesPerRow) * 8;
        const int top = (loadedRows + t / tilesPerRow) * 8;
        // In 4BPP the numbers are below 16, so setting the bank's bits in every byte adds it.
        const std::uint64_t bankBits =
            mode == ColourMode::Bpp4 ? 0x0101010101010101u * std::uint64_t(16 * tiles.bank(t)) : 0;
        const TileRows &rows = tiles.rows(t);
        for (int y = 0; y < 8; ++y) {
            // For bank 3 each byte gains 48, so colour 5 is stored as 53 and colour 0 as 48.
            const std::uint64_t row = rows[std::size_t(y)] | bankBits;
            std::memcpy(bits + (top + y) * stride + left, &row, sizeof row);
        }
    }
    return picture;
}
