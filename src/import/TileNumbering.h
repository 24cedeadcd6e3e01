#pragma once
// The console's colour numbers of every tile of a picture, and the colour table they index: the
// first half of an import, one way for each mode. The tiles are matched and placed afterwards.
#include "import/ImportRefusal.h"
#include "import/UnfilledVector.h"

#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

struct TileNumbering {
    ImportRefusal refusal;
    // 64 numbers a tile, tile by tile, each tile row by row: in 4BPP the colour within the tile's
    // bank (0 to 15, 0 being colour 0), in the 8-bit modes the colour (0 to 255).
    UnfilledVector<std::uint8_t> numbers;
    // The palette bank of each tile; all 0 in the 8-bit modes.
    std::vector<std::uint8_t> banks;
    // The colour table written: in 4BPP whole banks of 16, from bank 0 to the last used; in the
    // 8-bit modes the colours used. Opaque, every colour widened from 5 bits.
    QList<QRgb> table;
    int bankCount = 0;   // 4BPP: the banks of the table
    int colourCount = 0; // the colours the picture uses, colour 0 among them
    int merged = 0;      // 8-bit colours merged at 5 bits

    const std::uint8_t *tile(int t) const { return numbers.data() + std::size_t(t) * 64; }
};
