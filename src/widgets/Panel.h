#pragma once
// A framed panel (group box) that reports mouse moves over its own area, so the editor can hide
// hover markers when the mouse leaves a view. Its frame and caption are drawn once and copied
// until they change.
#include "widgets/PaintCache.h"

#include <QGroupBox>

class Panel : public QGroupBox {
    Q_OBJECT
public:
    Panel(const QString &caption, QWidget *parent);

signals:
    void mouseMove(int buttons, int shift, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PaintCache cache_;
};
