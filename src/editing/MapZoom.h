#pragma once
// Screen pixels of a zoomed view and the map cells and picture pixels under them. The pictures
// stay at 1x and are drawn scaled by a whole zoom z, so a picture pixel is z x z screen pixels and
// a cell 8z x 8z.
#include <QRect>

constexpr int kSmallestZoom = 1;
constexpr int kLargestZoom = 8;

// A zoom outside kSmallestZoom..kLargestZoom taken as the nearer end.
int ClampZoom(int zoom);

// The picture pixel under a screen pixel of a view at zoom: the quotient rounded down, so that
// the pixels left of or above the picture give negative numbers (at 2x, -1 is -1, not 0) and a
// drag off the view never lands on cell 0.
int ScreenToPicture(int screen, int zoom);
// The cell under a screen pixel, rounded down the same way.
int ScreenToCell(int screen, int zoom);

// The far end of a map scroll bar: 0 at the map's left or top edge, one step a tile, negative
// towards the far edge. A map whose side of cells at zoom is more than one pixel longer than the
// holder's side scrolls as far as it takes to show its last pixel: the steps are rounded away
// from 0, since the holder's side need not be a whole number of zoomed tiles. Otherwise 0.
int MapScrollFarEnd(int cells, int zoom, int holderSide);

// The marker framing the block of width x height cells whose top-left is (column, row) in a view
// at zoom: cell c begins at 8zc, and the frame lies one pixel outside the block.
QRect ZoomedBlockMarkerRect(int column, int row, int width, int height, int zoom);

// Zooming about a pointed place: holder pixel at shows a view placed at viewAt in its holder, at
// fromZoom. The cell under it stays under it at toZoom when the cell returned is the one at the
// holder's top left.
QPoint TopLeftKeepingPointedCell(QPoint at, QPoint viewAt, int fromZoom, int toZoom);

// A marker's rectangle in a view at fromZoom, as the same marker lies at toZoom: it frames the
// same cells, and keeps the pixels its pulse adds to or takes from its size. Its left and top
// stay one pixel outside the first cell; its size keeps the difference from the nearest whole
// number of cells.
QRect RescaledMarkerRect(QRect marker, int fromZoom, int toZoom);
