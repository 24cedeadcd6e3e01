// Laying out the tile set written.
#include "import/ImportTileSet.h"

#include <cstring>

QImage LayOutTileSet(const NewTiles &tiles, int tilesPerRow, ColourMode mode, const QImage &loaded,
                     const QList<QRgb> &table)
{
    const int loadedRows = loaded.isNull() ? 0 : loaded.height() / 8;
    const int newRows = (tiles.count() + tilesPerRow - 1) / tilesPerRow;
    QImage picture(tilesPerRow * 8, (loadedRows + newRows) * 8, QImage::Format_Indexed8);
    if (picture.isNull())
        return picture;
    picture.setColorTable(table);
    picture.fill(0);
    uchar *bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < loadedRows * 8; ++y)
        std::memcpy(bits + y * stride, loaded.constScanLine(y), std::size_t(picture.width()));

    for (int t = 0; t < tiles.count(); ++t) {
        const int left = (t % tilesPerRow) * 8;
        const int top = (loadedRows + t / tilesPerRow) * 8;
        const std::uint8_t bankBase = mode == ColourMode::Bpp4 ? std::uint8_t(16 * tiles.bank(t)) : 0;
        std::uint8_t numbers[64];
        StoreTileRows(tiles.rows(t), numbers);
        for (int y = 0; y < 8; ++y) {
            uchar *row = bits + (top + y) * stride + left;
            for (int x = 0; x < 8; ++x)
                row[x] = uchar(bankBase + numbers[y * 8 + x]);
        }
    }
    return picture;
}
