#pragma once
// Pixel work on 8x8 tiles: copying with the console's mirror bits, filling, mirroring areas in
// place and the enlarged tile preview. Every function works on 32-bit images (Format_RGB32 in the
// program) through their scanlines and never reads or writes outside an image.
#include <QImage>
#include <QRect>
#include <QRgb>

constexpr int kTileSize = 8;
// The enlarged preview shows every tile pixel as a square of this many screen pixels.
constexpr int kPreviewScale = 6;

// Flip numbers are the two mirror digits read as a decimal number (see flipNumber()):
// 0 plain, 1 horizontal, 10 vertical, 11 both. Any other number is treated as 0.

// Copies the 8x8 block whose top-left is (sx, sy) in src to (dx, dy) in dst, mirrored by
// flipNumber: 1 moves pixel (x, y) of the block to (7-x, y), 10 to (x, 7-y), 11 to (7-x, 7-y).
// The source block must lie wholly inside src; when it does not (or either image is not a 32-bit
// image) nothing is drawn and false is returned. The destination is clipped: pixels of the block
// that fall outside dst are skipped, the rest are drawn as usual, and true is returned.
// src and dst may be the same image, even with overlapping blocks.
bool CopyTile(QImage &dst, int dx, int dy, const QImage &src, int sx, int sy, int flipNumber);

// Fills the 8x8 cell whose top-left is (dx, dy) with colour, clipped to the image. In an RGB32
// image the colour's alpha is stored as 0xFF, as Qt requires for that format.
void FillCell(QImage &dst, int dx, int dy, QRgb colour);

// Mirrors area (clipped to the image) in place: 1 horizontally, 10 vertically, 11 both ways
// (a half turn). Other numbers leave the image alone.
void MirrorArea(QImage &image, const QRect &area, int flipNumber);

// The pixel part of mirroring the picture of the tile being edited or of a selected block.
// number 0 does nothing. Without multiTile the 8x8 tile at the top-left is mirrored. With
// multiTile and flipTilesOnly every whole 8x8 tile of the view is mirrored on its own and keeps
// its place. With multiTile alone the block of selWidth x selHeight tiles at the top-left is
// mirrored as one picture, so its tiles change places as well. Mirroring twice by the same number
// gives back the original picture.
void FlipPicture(QImage &view, int number, bool multiTile, bool flipTilesOnly, int selWidth,
                 int selHeight);

// Where a press at (x, y) in a view of viewWidth x viewHeight pixels puts a block of blockWidth x
// blockHeight tiles: false when (x, y) lies outside the view; otherwise x and y are moved left and
// up as far as needed for the block to end inside the view (never below 0).
bool ClampBlockPosition(int viewWidth, int viewHeight, int blockWidth, int blockHeight, int &x,
                        int &y);

// A marker framing a block lies on the pixels just outside it, this far from the block's edge.
constexpr int kMarkerOutset = 1;

// The rectangle of the marker that frames the block of width x height tiles whose top-left tile is
// (column, row).
constexpr QRect BlockMarkerRect(int column, int row, int width, int height)
{
    return QRect(kTileSize * column - kMarkerOutset, kTileSize * row - kMarkerOutset,
                 kTileSize * width + 2 * kMarkerOutset, kTileSize * height + 2 * kMarkerOutset);
}

// Draws the top-left 8x8 pixels of src into dst at (0, 0), every pixel as a 6x6 square (48x48 in
// all). Parts outside src are not drawn; the drawing is clipped to dst.
void StretchTile6x(QImage &dst, const QImage &src);
