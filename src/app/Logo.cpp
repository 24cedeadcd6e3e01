// Draws the logo with plain shapes, so it needs no font and no image file.
#include "app/Logo.h"

#include <QPainter>
#include <QPainterPath>

QImage DrawOrvelLogo(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, size >= 24);
    p.scale(size / 48.0, size / 48.0);

    // A 2 x 2 block of tiles on a dark frame, like a piece of a tile map.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x24, 0x40));
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 6, 6);
    const QColor cells[4] = {QColor(0x3f, 0xa7, 0x4a), QColor(0x2f, 0x6f, 0xd6),
                             QColor(0xe8, 0xb0, 0x2a), QColor(0xd6, 0x42, 0x3c)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(cells[i]);
        p.drawRect(QRectF(5 + (i % 2) * 20, 5 + (i / 2) * 20, 18, 18));
    }

    // The same stair shape in two cells, the right one mirrored: what a flip bit does.
    QPainterPath stair;
    stair.moveTo(3, 15);
    stair.lineTo(3, 3);
    stair.lineTo(8, 3);
    stair.lineTo(8, 8);
    stair.lineTo(15, 8);
    stair.lineTo(15, 15);
    stair.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(stair.translated(5, 5));
    QTransform mirror;
    mirror.translate(25 + 18, 5);
    mirror.scale(-1, 1);
    p.drawPath(mirror.map(stair));

    // Red selection frame around the lower-left cell.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xff, 0x20, 0x20), 2));
    p.drawRect(QRectF(4, 24, 20, 20));
    return image;
}
