#pragma once
// The tile set an import writes: the loaded tiles as they were, then the new tiles in new rows.
#include "import/TileMatcher.h"
#include "mapdata/ColourMode.h"

#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <vector>

// The new tiles in the order they are numbered, each with its numbers within its bank and the
// bank it was first seen in.
class NewTiles {
public:
    void add(const TileRows &rows, int bank)
    {
        rows_.push_back(rows);
        banks_.push_back(std::uint8_t(bank));
    }
    int count() const { return int(rows_.size()); }
    const TileRows &rows(int tile) const { return rows_[std::size_t(tile)]; }
    int bank(int tile) const { return banks_[std::size_t(tile)]; }

private:
    std::vector<TileRows> rows_;
    std::vector<std::uint8_t> banks_;
};

// A Format_Indexed8 picture tilesPerRow tiles wide with the table as its colours: the loaded
// numbers (null for none) unchanged, then the new tiles from the next row on, in 4BPP numbered
// 16 x bank + colour; the last row filled with tiles of colour 0.
QImage LayOutTileSet(const NewTiles &tiles, int tilesPerRow, ColourMode mode, const QImage &loaded,
                     const QList<QRgb> &table);
