#pragma once
// A tile set as read from its file: its own pixels, never a view's drawing of them, and the number
// of tiles they hold, counted once when the picture is taken.
#include "mapview/TileDrawing.h"

#include <QImage>
#include <QtGlobal>

struct TileSet {
    QImage picture; // Format_RGB32; null while no tile set is loaded
    qint64 tileCount = 0;

    bool isEmpty() const { return picture.isNull(); }
    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
    // The tile below tile t is t + tilesPerRow().
    int tilesPerRow() const { return picture.width() / kTileSize; }
    int tileRows() const { return picture.height() / kTileSize; }

    // The picture as a tile set: width x height / 64 tiles, which for the sides of multiples of 8
    // that a tile set file must have is (width / 8) x (height / 8).
    static TileSet FromPicture(const QImage &picture)
    {
        TileSet tiles;
        tiles.picture = picture.isNull() || picture.format() == QImage::Format_RGB32
                      ? picture
                      : picture.convertToFormat(QImage::Format_RGB32);
        tiles.tileCount = qint64(picture.width()) * picture.height() / (kTileSize * kTileSize);
        return tiles;
    }
};
