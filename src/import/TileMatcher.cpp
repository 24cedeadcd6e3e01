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

TileMatcher::TileMatcher(bool flips, std::size_t maxTiles) : flips_(flips), index_(maxTiles)
{
    kept_.reserve(maxTiles);
}

namespace {

// Whether rows comes before best, word by word: most tiles differ in their first row already.
bool Before(const TileRows &rows, const TileRows &best)
{
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y] != best[y])
            return rows[y] < best[y];
    return false;
}

} // namespace

TileMatcher::Canonical TileMatcher::canonical(const TileRows &cell) const
{
    Canonical form{cell, 0, 0};
    if (flips_) {
        TileRows horizontal;
        for (std::size_t y = 0; y < 8; ++y)
            horizontal[y] = qbswap(cell[y]);
        TileRows vertical;
        TileRows both;
        for (std::size_t y = 0; y < 8; ++y) {
            vertical[y] = cell[7 - y];
            both[y] = horizontal[7 - y];
        }
        if (Before(horizontal, form.rows))
            form = {horizontal, kMirrorHorizontal, 0};
        if (Before(vertical, form.rows))
            form = {vertical, kMirrorVertical, 0};
        if (Before(both, form.rows))
            form = {both, kMirrorHorizontal | kMirrorVertical, 0};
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
