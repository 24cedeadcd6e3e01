// The picture view's new size for a full redraw: the picture takes the size at once, stays in its
// memory where that holds it, and never changes pixels that a copy of it still shows; the outline
// drawn over the picture and never into it.
#include "widgets/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A view whose picture already lies in memory of its own store, at 512 x 512 (a 64 x 64 map).
struct RedrawnView {
    RedrawnView()
    {
        view.setPictureSize(240, 160);
        view.setPictureSizeForRedraw(512, 512);
    }
    PictureBox view{nullptr};
};

TEST(PictureBoxRedraw, TakesTheSizeAtOnceAndSaysSoOnlyOnAChange)
{
    PictureBox view(nullptr); // hidden: Qt would hold a plain resize back
    view.setPictureSize(240, 160);
    QSignalSpy resized(&view, &PictureBox::resized);

    view.setPictureSizeForRedraw(320, 96);
    EXPECT_EQ(view.size(), QSize(320, 96));
    EXPECT_EQ(view.image().size(), QSize(320, 96));
    EXPECT_EQ(view.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(resized.count(), 1);

    view.setPictureSizeForRedraw(320, 96);
    EXPECT_EQ(resized.count(), 1) << "the same size is no change";
    view.show();
    EXPECT_EQ(view.image().size(), QSize(320, 96)) << "the resize held back changes nothing";
    EXPECT_EQ(resized.count(), 1);
}

// Memory given up may come back from the allocator at the same address, so only staying is told
// by the address; a picture that moved must still be whole (the sanitizer build sees any write
// past its memory).
TEST(PictureBoxRedraw, StaysInItsMemoryWhileThatHoldsTheSize)
{
    struct Case {
        const char *what;
        QSize size;
        bool staysInPlace;
    };
    for (const Case &c : {Case{"a column fewer", {504, 512}, true},
                          Case{"a column more", {520, 512}, true},
                          Case{"a row more", {512, 520}, true},
                          Case{"a sixth higher", {512, 600}, false},
                          Case{"under a quarter of it", {240, 160}, false}}) {
        SCOPED_TRACE(c.what);
        RedrawnView v;
        const uchar *before = v.view.image().constBits();
        v.view.setPictureSizeForRedraw(c.size.width(), c.size.height());
        EXPECT_EQ(v.view.image().size(), c.size);
        EXPECT_EQ(v.view.image().bytesPerLine(), 4 * c.size.width());
        if (c.staysInPlace) {
            EXPECT_EQ(v.view.image().constBits(), before);
        }
        // Drawing into it is drawing into the view's own picture, every row of it.
        v.view.image().fill(Qt::blue);
        EXPECT_EQ(v.view.image().constBits(), v.view.image().bits()) << "written in place";
        EXPECT_EQ(v.view.image().pixel(c.size.width() - 1, c.size.height() - 1), QColor(Qt::blue).rgb());
    }
}

// A copy shares the picture's memory until either is written to; the view's own picture may by
// then have moved to memory of Qt's, while the copy still holds the store's.
TEST(PictureBoxRedraw, ACopyOfThePictureKeepsItsPixels)
{
    for (const bool viewWrittenFirst : {false, true}) {
        SCOPED_TRACE(viewWrittenFirst ? "view written after the copy" : "copy taken just before");
        RedrawnView v;
        v.view.image().fill(Qt::red);
        const QImage copy = v.view.image();
        if (viewWrittenFirst)
            v.view.image().fill(Qt::green);
        v.view.setPictureSizeForRedraw(504, 512);
        v.view.image().fill(Qt::blue);
        EXPECT_NE(v.view.image().constBits(), copy.constBits());
        EXPECT_EQ(copy.size(), QSize(512, 512));
        EXPECT_EQ(copy.pixel(511, 511), QColor(Qt::red).rgb());
    }
}

TEST(PictureBoxOutline, FramesThePixelsOnScreenAndLeavesThePictureAlone)
{
    PictureBox view{nullptr};
    view.setPictureSize(64, 48);
    view.image().fill(QColor(Qt::green));
    const QImage picture = view.image();
    view.setOutline(QRect(8, 16, 24, 16));
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(view.image(), picture);
    // Every pixel of the frame's edge is light or dark; inside and outside, the picture shows.
    const QRgb green = QColor(Qt::green).rgb();
    for (const QPoint p : {QPoint(8, 16), QPoint(31, 16), QPoint(8, 31), QPoint(31, 31), QPoint(20, 16), QPoint(8, 24)})
        EXPECT_NE(shown.pixel(p), green) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(9, 17), QPoint(30, 30), QPoint(7, 16), QPoint(32, 31), QPoint(20, 32)})
        EXPECT_EQ(shown.pixel(p), green) << p.x() << "," << p.y();
    view.setOutline({});
    EXPECT_EQ(view.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(8, 16), green);
}

// At a zoom the view is the picture's size times it, the overlay and the outline are drawn at
// their picture pixels scaled, and the mouse says which picture pixel it is over, rounded down.
TEST(PictureBoxZoom, DrawsOverlayAndOutlineScaledAndReportsPicturePixels)
{
    PictureBox view{nullptr};
    view.setPictureSize(16, 12);
    view.image().fill(QColor(Qt::green));
    QImage block(4, 2, QImage::Format_RGB32);
    block.fill(QColor(Qt::blue));
    view.setOverlay(block, QPoint(8, 4));
    view.setOutline(QRect(0, 8, 8, 4));
    view.setZoom(3);
    EXPECT_EQ(view.size(), QSize(48, 36));
    EXPECT_EQ(view.image().size(), QSize(16, 12));
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = QColor(Qt::green).rgb(), blue = QColor(Qt::blue).rgb();
    // The overlay covers screen pixels 24..35 by 12..17.
    for (const QPoint p : {QPoint(24, 12), QPoint(35, 17), QPoint(30, 15)})
        EXPECT_EQ(shown.pixel(p), blue) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(23, 12), QPoint(36, 17), QPoint(30, 18), QPoint(30, 11)})
        EXPECT_EQ(shown.pixel(p), green) << p.x() << "," << p.y();
    // The outline's edge runs on screen pixels 0..23 by 24..35.
    for (const QPoint p : {QPoint(0, 24), QPoint(23, 35), QPoint(23, 24), QPoint(0, 35)})
        EXPECT_NE(shown.pixel(p), green) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(1, 25), QPoint(22, 34), QPoint(24, 30), QPoint(10, 23)})
        EXPECT_EQ(shown.pixel(p), green) << p.x() << "," << p.y();

    QList<QPoint> reported;
    QObject::connect(&view, &PictureBox::mouseDown, [&](int, int, int x, int y) { reported << QPoint(x, y); });
    for (const QPoint screen : {QPoint(0, 0), QPoint(2, 5), QPoint(3, 47), QPoint(-1, -3), QPoint(-4, 2)}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(screen), QPointF(view.mapToGlobal(screen)), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(&view, &press);
    }
    EXPECT_EQ(reported, (QList<QPoint>{{0, 0}, {0, 1}, {1, 15}, {-1, -1}, {-2, 0}}));
}

} // namespace
