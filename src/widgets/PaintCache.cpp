// A widget's drawing kept as a picture and copied while nothing it depends on changes.
#include "widgets/PaintCache.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

void PaintCache::paint(QWidget &widget, const QPaintEvent &event, const QByteArray &key,
                       const std::function<void(QPainter &)> &draw)
{
    QPainter target(&widget);
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (key != key_ || picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
        QImage fresh(pixels, QImage::Format_RGB32);
        fresh.setDevicePixelRatio(ratio);
        QPainter painter(&fresh);
        painter.fillRect(widget.rect(), widget.palette().window());
        // Set up as Qt's own painting of a widget draws, pixmaps scaled smoothly (the style's
        // frames are scaled pictures): the picture is then the same as drawing directly.
        painter.setRenderHints(target.renderHints());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setFont(widget.font());
        painter.setPen(widget.palette().color(widget.foregroundRole()));
        painter.setBackground(widget.palette().brush(widget.backgroundRole()));
        draw(painter);
        painter.end();
        picture_ = std::move(fresh);
        key_ = key;
    }
    const QRect asked = event.rect();
    target.drawImage(asked, picture_,
                     QRectF(QPointF(asked.topLeft()) * ratio, QSizeF(asked.size()) * ratio));
}
