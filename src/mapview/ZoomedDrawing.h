#pragma once
// Drawing a 1x picture into the screen pixels of a view that shows it zoomed, and the grid lines
// laid over such a view. The pictures themselves never change: these draw into a scratch image
// that holds one area of the view's screen pixels, which the view then puts on the screen.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

// out holds the screen pixels of area (view coordinates; out is at least area's size, a 32-bit
// image). Draws picture with its top-left at picture pixel at of the view, each pixel of it a
// zoom x zoom square, without smoothing. Screen pixels that picture does not cover keep what out
// held.
void DrawZoomed(QImage &out, QRect area, const QImage &picture, QPoint at, int zoom);

// Blends lines over out, which holds the screen pixels of area as above: one screen pixel wide on
// the first screen column and row of every spacing picture pixels (0, spacing, 2 spacing and on;
// without the line at 0 unless lineAtZero). A line's pixel becomes the mean of its colour and the
// line's, each channel rounded down; where a column crosses a row the pixel is blended once.
void BlendZoomedGrid(QImage &out, QRect area, int zoom, int spacing, QRgb colour, bool lineAtZero = true);
