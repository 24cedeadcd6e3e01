// One-pass map resize: each kept row is copied once, so shrinking a 511 x 511 Sphere map costs
// about one copy of the buffer rather than a block move per row for every dropped column.
#include "mapdata/MapResize.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Both directions pass through here before allocating anything; for a restore, `from` is the
// resized size, the one the buffer holds now.
void CheckArguments(const ByteBuffer &map, MapSize from, MapSize to, int bytesPerEntry)
{
    if (bytesPerEntry != 1 && bytesPerEntry != 2)
        throw std::invalid_argument("ResizeMapData: an entry is 1 or 2 bytes");
    // This must precede the product below, where a negative side would convert to a huge unsigned
    // number.
    if (from.width < 1 || from.height < 1 || to.width < 1 || to.height < 1)
        throw std::invalid_argument("ResizeMapData: a map is at least one cell wide and high");
    const std::size_t expected = std::size_t(from.width) * std::size_t(from.height) * bytesPerEntry;
    if (map.size() != expected)
        throw std::invalid_argument("ResizeMapData: the buffer does not hold the given size");
}

} // namespace

ByteBuffer ResizeMapData(const ByteBuffer &map, MapSize from, MapSize to, int bytesPerEntry,
                         ResizeRemoved *removed)
{
    CheckArguments(map, from, to, bytesPerEntry);
    const std::size_t oldRow = std::size_t(from.width) * bytesPerEntry;
    const std::size_t newRow = std::size_t(to.width) * bytesPerEntry;
    const std::size_t keptRow = std::min(oldRow, newRow);
    const int keptRows = std::min(from.height, to.height);

    // The zero fill supplies the entries of added columns and rows, since the loop below writes
    // only the kept cells.
    ByteBuffer resized(newRow * std::size_t(to.height), 0);
    if (removed) {
        // The loop appends to rightColumns, so entries left from an earlier use would make its
        // length wrong and RestoreResizedMap would throw.
        removed->rightColumns.clear();
        removed->bottomRows.clear();
        if (oldRow > newRow)
            removed->rightColumns.reserve((oldRow - newRow) * std::size_t(keptRows));
    }

    const std::uint8_t *source = map.data();
    // source advances by whole old rows, so after the loop it points at the first row below the
    // kept ones, which the bottomRows copy relies on.
    for (int r = 0; r < keptRows; ++r, source += oldRow) {
        std::memcpy(resized.data() + std::size_t(r) * newRow, source, keptRow);
        if (removed && oldRow > newRow)
            removed->rightColumns.insert(removed->rightColumns.end(), source + newRow,
                                         source + oldRow);
    }
    // Dropped rows go in at full old width, so the corner cells are held here and not in
    // rightColumns. Going from 4 x 3 to 2 x 2 at one byte each, rightColumns gets 4 bytes and
    // bottomRows 4.
    if (removed && from.height > to.height)
        removed->bottomRows.assign(source, map.data() + map.size());
    return resized;
}

ByteBuffer RestoreResizedMap(const ByteBuffer &map, MapSize resized, MapSize original,
                             int bytesPerEntry, const ResizeRemoved &removed)
{
    CheckArguments(map, resized, original, bytesPerEntry);
    const std::size_t resizedRow = std::size_t(resized.width) * bytesPerEntry;
    const std::size_t originalRow = std::size_t(original.width) * bytesPerEntry;
    const std::size_t keptRow = std::min(resizedRow, originalRow);
    // Zero when the resize kept or widened the rows; keptRow is the smaller width, so the
    // subtraction cannot wrap.
    const std::size_t cutRow = originalRow - keptRow; // per kept row, taken from rightColumns
    const int keptRows = std::min(resized.height, original.height);
    const int cutRows = original.height - keptRows; // taken from bottomRows
    // The copies below read both parts without bounds checks, so their lengths must match exactly.
    if (removed.rightColumns.size() != cutRow * std::size_t(keptRows)
        || removed.bottomRows.size() != originalRow * std::size_t(cutRows))
        throw std::invalid_argument("RestoreResizedMap: the removed entries do not fit the sizes");

    ByteBuffer restored(originalRow * std::size_t(original.height));
    std::uint8_t *to = restored.data();
    const std::uint8_t *cut = removed.rightColumns.data();
    for (int r = 0; r < keptRows; ++r) {
        // Stepping through the map by resizedRow skips columns the resize added, while `to` moves
        // on by one original row per pass.
        std::memcpy(to, map.data() + std::size_t(r) * resizedRow, keptRow);
        to += keptRow;
        if (cutRow > 0) {
            std::memcpy(to, cut, cutRow);
            cut += cutRow;
            to += cutRow;
        }
    }
    // `to` now stands just past the last kept row, and bottomRows already has the original width,
    // so one block copy completes the map.
    if (cutRows > 0)
        std::memcpy(to, removed.bottomRows.data(), removed.bottomRows.size());
    return restored;
}
