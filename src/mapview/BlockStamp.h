#pragma once
// Painting the selected block, or one tile into every cell, onto a map: the entries go into the
// map buffer and the pixels into the map's picture in the same pass, so the two always agree.
#include "mapdata/ByteBuffer.h"
#include "mapdata/ColourMode.h"

#include <QImage>
#include <cstdint>

// What painting takes from the selection and the Block Settings, read once per press or fill.
struct BlockBrush {
    ColourMode mode = ColourMode::Bpp4;
    // The block is mirrored as a whole: its tiles change places as well as pixels, so the entries
    // are written in reverse order too. A block mirrored tile by tile keeps its order (both
    // false). An 8BPP block is never mirrored, its entries having no mirror bits: there these
    // are ignored.
    bool mirrorBlockH = false;
    bool mirrorBlockV = false;
    int baseTile = 0;    // the block's top-left tile
    int tilesPerRow = 0; // of the tile set: the tile below tile t is t + tilesPerRow
    // The flip and palette bits every 16-bit entry gets (EncodeMapEntry of tile 0); the tile bits
    // are ignored.
    std::uint16_t entryFlagBits = 0;
    int width = 1; // the block's size in tiles
    int height = 1;
    // The selection buffer: the block's pixels, already mirrored as the entries say.
    QImage picture;
};

// The entry the brush paints at cell (i, j) of its block: the tile of the selection those pixels
// show (a block mirrored as a whole has its tiles in reverse order too), with the brush's flips and
// palette; in 8BPP the tile number alone.
std::uint16_t BrushEntryAt(const BlockBrush &brush, int i, int j);

// Paints the brush's block with its top-left at cell (column, row). The map has as many cells as
// whole 8x8 cells fit in mapPicture. Cell (column + i, row + j) gets the 8x8 pixels at (8i, 8j) of
// the brush's picture and the entry of the tile those pixels show. Cells beyond the map's edges are
// skipped, and so are entries beyond the end of mapData; nothing outside the buffer or the picture
// is written.
void StampBlock(const BlockBrush &brush, ByteBuffer &mapData, QImage &mapPicture, int column,
                int row);

// Paints the brush's top-left tile into every cell of the map: every entry the map's cells name
// (as far as mapData reaches) gets the same value, and every cell the top-left 8x8 pixels of the
// brush's picture. Pixels are written as whole rows copied from the first row of cells.
void FillWithOneTile(const BlockBrush &brush, ByteBuffer &mapData, QImage &mapPicture);
