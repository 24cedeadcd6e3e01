// Tiles matched through the canonical form of their mirrors. With c the mirror that makes a cell
// canonical and c0 the one that makes the kept tile canonical, the cell is the tile mirrored by
// c ^ c0: mirrors undo themselves and commute.
#include "import/TileMatcher.h"

#include <QtEndian>

#include <cstring>

TileRows TileRowsOf(const std::uint8_t *numbers)
{
    TileRows rows;
    std::memcpy(rows.data(), numbers, sizeof rows);
    return rows;
}

void StoreTileRows(const TileRows &rows, std::uint8_t *numbers)
{
    std::memcpy(numbers, rows.data(), sizeof rows);
}

TileRows Mirrored(const TileRows &rows, int mirror)
{
    TileRows out;
    for (int y = 0; y < 8; ++y) {
        // Reversing a row's bytes mirrors it left to right, whatever the byte order.
        const std::uint64_t row = rows[std::size_t((mirror & kMirrorVertical) ? 7 - y : y)];
        out[std::size_t(y)] = (mirror & kMirrorHorizontal) ? qbswap(row) : row;
    }
    return out;
}

TileMatcher::TileMatcher(bool flips, std::size_t maxTiles) : flips_(flips), index_(maxTiles)
{
    kept_.reserve(maxTiles);
}

TileMatcher::Canonical TileMatcher::canonical(const TileRows &cell) const
{
    Canonical form{cell, 0, 0};
    if (flips_) {
        for (int mirror = 1; mirror < 4; ++mirror) {
            const TileRows other = Mirrored(cell, mirror);
            if (other < form.rows) {
                form.rows = other;
                form.mirror = mirror;
            }
        }
    }
    form.hash = HashWords(form.rows.data(), form.rows.size());
    return form;
}

int TileMatcher::lookUp(const Canonical &form) const
{
    return index_.find(form.hash, [&](int item) { return kept_[std::size_t(item)].rows == form.rows; });
}

TileMatcher::Match TileMatcher::find(const TileRows &cell) const
{
    const Canonical form = canonical(cell);
    const int item = lookUp(form);
    if (item < 0)
        return {};
    const Kept &kept = kept_[std::size_t(item)];
    return {kept.tile, form.mirror ^ kept.mirror};
}

TileMatcher::Match TileMatcher::findOrAdd(const TileRows &cell, int tile)
{
    const Canonical form = canonical(cell);
    const int item = lookUp(form);
    if (item >= 0) {
        const Kept &kept = kept_[std::size_t(item)];
        return {kept.tile, form.mirror ^ kept.mirror};
    }
    index_.insert(form.hash, int(kept_.size()));
    kept_.push_back({form.rows, tile, form.mirror});
    return {tile, 0};
}
