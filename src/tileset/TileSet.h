#pragma once
// A tile set as read from its file: its own pixels, never a view's drawing of them, and the number
// of tiles they hold, counted once when the picture is taken. An indexed picture also keeps every
// pixel's colour number and its colour table, the numbers the console stores.
#include "mapview/TileDrawing.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QtGlobal>

struct TileSet {
    QImage picture; // Format_RGB32; null while no tile set is loaded
    qint64 tileCount = 0;
    // Format_Indexed8, the size of picture; null when the picture is not indexed. Its own colour
    // table is colourTable filled up to 256 entries with black.
    QImage colourNumbers;
    QList<QRgb> colourTable; // the file's table, 1 to 256 colours; empty when not indexed
    // Console tile data (4 or 8 bits a pixel), laid out in rows of the user's width; 0 for a
    // picture. Its last row may be part-empty: tileCount is the file's own, and the places past
    // the last tile hold no tile.
    int tileDataBits = 0;

    bool isEmpty() const { return picture.isNull(); }
    bool isIndexed() const { return !colourNumbers.isNull(); }
    bool isTileData() const { return tileDataBits != 0; }
    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
    // The tile below tile t is t + tilesPerRow().
    int tilesPerRow() const { return picture.width() / kTileSize; }
    int tileRows() const { return picture.height() / kTileSize; }

    // The picture as a tile set: width x height / 64 tiles, which for the sides of multiples of 8
    // that a tile set file must have is (width / 8) x (height / 8).
    // Numbers of another size than the picture are dropped.
    static TileSet FromPicture(const QImage &picture, const QImage &colourNumbers = QImage(),
                               const QList<QRgb> &colourTable = {})
    {
        TileSet tiles;
        tiles.picture = picture.isNull() || picture.format() == QImage::Format_RGB32
                      ? picture
                      : picture.convertToFormat(QImage::Format_RGB32);
        tiles.tileCount = qint64(picture.width()) * picture.height() / (kTileSize * kTileSize);
        if (!colourNumbers.isNull() && colourNumbers.format() == QImage::Format_Indexed8
            && colourNumbers.size() == picture.size() && !colourTable.isEmpty()) {
            tiles.colourNumbers = colourNumbers;
            tiles.colourTable = colourTable;
        }
        return tiles;
    }
};
