#pragma once
// Screenblock order: how the console stores a regular (text) background wider or taller than 32
// tiles. The map is cut into 32 x 32-tile screenblocks of 1024 16-bit entries (2048 bytes); each
// block is row by row, and the blocks follow each other left to right, then top to bottom. The
// editor keeps its map row by row and translates only where a raw file is read or written.
#include "mapdata/ByteBuffer.h"
#include "mapdata/MapSize.h"

constexpr int kScreenblockSide = 32; // tiles
constexpr int kScreenblockEntries = kScreenblockSide * kScreenblockSide;
constexpr int kScreenblockEntryBytes = 2;

// 64x32, 32x64 and 64x64: the text background sizes that take more than one screenblock.
bool IsScreenblockSize(MapSize size);

// Whether a raw file of a map of this size and entry width is laid out in screenblocks when the
// order is chosen. One-byte entries belong to the rotating (affine) backgrounds, which the console
// reads row by row at every size.
bool StoresInScreenblocks(bool orderChosen, MapSize size, int bytesPerEntry);

// The entry number (from 0) that cell (column, row) of a screenblock-sized map has in the stored
// order.
int ScreenblockEntryIndex(int column, int row, MapSize size);

// A row-major map of 16-bit entries in screenblock order, and back. Bytes that are not the
// 2-byte entries of a screenblock size come back as they are.
ByteBuffer RowMajorToScreenblocks(const ByteBuffer &rows, MapSize size);
ByteBuffer ScreenblocksToRowMajor(const ByteBuffer &blocks, MapSize size);

// The bytes a raw file holds for the row-major map, and the row-major map a raw file's bytes
// make, in screenblocks when inBlocks and as they are otherwise.
ByteBuffer StoredMapBytes(const ByteBuffer &rows, MapSize size, bool inBlocks);
ByteBuffer MapFromStoredBytes(const ByteBuffer &stored, MapSize size, bool inBlocks);

// The same stored entries shown at another size: the map as a file of it would hold it (in
// screenblocks when fromBlocks), read back at size to (in screenblocks when toBlocks). The order
// of the file's entries is what a keep-ratio size re-wraps, whichever order it is stored in.
ByteBuffer RewrapStoredEntries(const ByteBuffer &rows, MapSize from, bool fromBlocks, MapSize to,
                               bool toBlocks);
