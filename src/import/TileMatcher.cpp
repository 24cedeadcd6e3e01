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

TileMatcher::TileMatcher(bool flips, std::size_t maxTiles) : flips_(flips), index_(maxTiles)
{
    kept_.reserve(maxTiles);
}

namespace {

// Row y of the cell mirrored, without mirroring the rest. Reversing a row's bytes mirrors it left
// to right, whatever the byte order.
Q_ALWAYS_INLINE std::uint64_t MirroredRow(const TileRows &cell, int mirror, std::size_t y)
{
    const std::uint64_t row = cell[(mirror & kMirrorVertical) ? 7 - y : y];
    return (mirror & kMirrorHorizontal) ? qbswap(row) : row;
}

// Whether the cell mirrored one way comes before it mirrored the other, row by row: most tiles
// differ in their first row already.
bool Before(const TileRows &cell, int mirror, int other)
{
    for (std::size_t y = 0; y < 8; ++y) {
        const std::uint64_t a = MirroredRow(cell, mirror, y);
        const std::uint64_t b = MirroredRow(cell, other, y);
        if (a != b)
            return a < b;
    }
    return false;
}

} // namespace

TileMatcher::Canonical TileMatcher::canonical(const TileRows &cell) const
{
    Canonical form{cell, 0, 0};
    if (flips_) {
        for (int mirror = 1; mirror < 4; ++mirror)
            if (Before(cell, mirror, form.mirror))
                form.mirror = mirror;
        for (std::size_t y = 0; y < 8; ++y)
            form.rows[y] = MirroredRow(cell, form.mirror, y);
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
