// A 1x picture drawn into the screen pixels of a zoomed view, area by area, and the grid lines
// laid over it: every screen pixel against the picture pixel under it.
#include "mapview/ZoomedDrawing.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Every pixel different, so a pixel taken from the wrong place shows.
QImage Numbered(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x, y, (3 * x + 5 * y) & 0xFF));
    return picture;
}

QRgb Floor(int v, int z)
{
    return QRgb(v >= 0 ? v / z : (v - z + 1) / z);
}

constexpr QRgb kUntouched = 0xFF123456;

TEST(ZoomedDrawing, EveryScreenPixelShowsThePicturePixelUnderIt)
{
    const QImage picture = Numbered(40, 24);
    struct Case {
        int zoom;
        QRect area; // screen pixels of the view
        QPoint at;  // the picture's top-left, in picture pixels
    };
    for (const Case &c : {Case{1, {0, 0, 40, 24}, {0, 0}}, Case{2, {0, 0, 80, 48}, {0, 0}},
                          Case{3, {7, 5, 31, 29}, {0, 0}},   // edges cutting squares
                          Case{8, {250, 130, 70, 62}, {0, 0}}, // the far corner, past the picture
                          Case{5, {0, 0, 60, 60}, {3, 2}},      // an overlay placed further in
                          Case{4, {0, 0, 10, 10}, {-1, -1}}}) { // one starting left of the view
        SCOPED_TRACE(testing::Message() << c.zoom << "x, area " << c.area.x() << "," << c.area.y());
        QImage out(c.area.size(), QImage::Format_RGB32);
        out.fill(kUntouched);
        DrawZoomed(out, c.area, picture, c.at, c.zoom);
        for (int y = 0; y < c.area.height(); ++y)
            for (int x = 0; x < c.area.width(); ++x) {
                const int px = int(Floor(c.area.x() + x, c.zoom)) - c.at.x();
                const int py = int(Floor(c.area.y() + y, c.zoom)) - c.at.y();
                const QRgb expected = picture.rect().contains(px, py) ? picture.pixel(px, py) : kUntouched;
                ASSERT_EQ(out.pixel(x, y), expected) << "screen " << c.area.x() + x << "," << c.area.y() + y;
            }
    }
}

TEST(ZoomedDrawing, GridLinesBlendTheFirstScreenPixelOfEveryPeriodOnce)
{
    const QRgb grey = qRgb(100, 201, 50);
    struct Case {
        int zoom, spacing;
        QRect area;
        QRgb colour, onLine;
    };
    for (const Case &c : {Case{1, 8, {0, 0, 33, 17}, qRgb(0, 0, 0), qRgb(50, 100, 25)},
                          Case{3, 8, {20, 5, 60, 50}, qRgb(0, 0, 0), qRgb(50, 100, 25)},
                          Case{2, 256, {500, 505, 30, 20}, qRgb(255, 0, 0), qRgb(177, 100, 25)}}) {
        SCOPED_TRACE(testing::Message() << c.zoom << "x every " << c.spacing);
        QImage out(c.area.size(), QImage::Format_RGB32);
        out.fill(grey);
        BlendZoomedGrid(out, c.area, c.zoom, c.spacing, c.colour);
        const int period = c.zoom * c.spacing;
        int blended = 0;
        for (int y = 0; y < c.area.height(); ++y)
            for (int x = 0; x < c.area.width(); ++x) {
                const bool line = (c.area.x() + x) % period == 0 || (c.area.y() + y) % period == 0;
                blended += line;
                ASSERT_EQ(out.pixel(x, y), line ? c.onLine : grey)
                    << "screen " << c.area.x() + x << "," << c.area.y() + y;
            }
        EXPECT_GT(blended, 0) << "the area holds lines";
    }
}

} // namespace
