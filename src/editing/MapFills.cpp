// Flood and rectangle fills. The flood runs row spans off a stack of its own: each span is grown
// left and right as far as it matches, and the rows above and below it are searched for the runs
// that continue it, so every cell is read a few times at most and no call nests.
#include "editing/MapFills.h"

#include "mapdata/MapEntry.h"

namespace {

// The part of an entry the match compares.
struct MatchKey {
    const std::uint8_t *bytes;
    int bytesPerEntry;
    std::uint16_t mask;

    std::uint16_t operator()(std::size_t n) const
    {
        if (bytesPerEntry == 1)
            return bytes[n];
        return std::uint16_t((bytes[2 * n] | bytes[2 * n + 1] << 8) & mask);
    }
};

struct Span {
    int left;
    int right;
    int row;
};

// The brush's column for map column x when it is repeated from column origin, never negative.
int RepeatedIndex(int x, int origin, int side)
{
    const int r = (x - origin) % side;
    return r < 0 ? r + side : r;
}

bool BrushFits(const MapBlock &brush, ColourMode mode)
{
    return brush.isValid() && brush.bytesPerEntry == BytesPerEntry(mode);
}

// Writes the brush's entry for every cell of area whose inRegion(cell number) holds, the brush
// repeated from origin.
template<typename InRegion>
MapEdit FillArea(ByteBuffer &map, MapSize size, const MapBlock &brush, QRect area, QPoint origin, InRegion inRegion)
{
    MapEdit edit;
    edit.cells = area;
    const std::size_t bytes = std::size_t(brush.bytesPerEntry);
    const std::size_t w = std::size_t(size.width);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint8_t *brushRow =
            brush.bytes.data() + std::size_t(RepeatedIndex(y, origin.y(), brush.height)) * std::size_t(brush.width) * bytes;
        int i = RepeatedIndex(area.left(), origin.x(), brush.width);
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::size_t n = std::size_t(y) * w + std::size_t(x);
            if (inRegion(n)) {
                std::uint8_t *to = map.data() + n * bytes;
                const std::uint8_t *from = brushRow + std::size_t(i) * bytes;
                for (std::size_t b = 0; b < bytes; ++b) {
                    edit.changed |= to[b] != from[b];
                    to[b] = from[b];
                }
            }
            if (++i == brush.width)
                i = 0;
        }
    }
    return edit;
}

} // namespace

FloodRegion FindFloodRegion(const ByteBuffer &map, MapSize size, ColourMode mode, QPoint pressed, FloodMatch match)
{
    FloodRegion region;
    if (!MapHoldsSize(map, size, mode) || !QRect(0, 0, size.width, size.height).contains(pressed))
        return region;
    const int W = size.width;
    const int H = size.height;
    region.cells.assign(std::size_t(W) * std::size_t(H), 0);
    std::uint8_t *inside = region.cells.data();
    const MatchKey key{map.data(), BytesPerEntry(mode),
                       match == FloodMatch::TileNumber ? kTileMask : std::uint16_t(0xFFFF)};
    const std::size_t width = std::size_t(W);
    const std::uint16_t wanted = key(std::size_t(pressed.y()) * width + std::size_t(pressed.x()));
    // A cell that matches and is not yet in the region.
    const auto open = [&](std::size_t n) { return !inside[n] && key(n) == wanted; };

    int left = W, right = -1, top = H, bottom = -1;
    std::vector<Span> seeds; // a cell to grow a span from, as a span of one
    seeds.push_back({pressed.x(), pressed.x(), pressed.y()});
    while (!seeds.empty()) {
        const Span seed = seeds.back();
        seeds.pop_back();
        const std::size_t rowStart = std::size_t(seed.row) * width;
        if (inside[rowStart + std::size_t(seed.left)])
            continue;
        int l = seed.left;
        int r = seed.left;
        while (l > 0 && open(rowStart + std::size_t(l - 1)))
            --l;
        while (r + 1 < W && open(rowStart + std::size_t(r + 1)))
            ++r;
        std::fill(inside + rowStart + std::size_t(l), inside + rowStart + std::size_t(r) + 1, std::uint8_t(1));
        region.count += std::size_t(r - l + 1);
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::min(top, seed.row);
        bottom = std::max(bottom, seed.row);

        for (const int next : {seed.row - 1, seed.row + 1}) {
            if (next < 0 || next >= H)
                continue;
            const std::size_t nextStart = std::size_t(next) * width;
            int x = l;
            while (x <= r) {
                if (!open(nextStart + std::size_t(x))) {
                    ++x;
                    continue;
                }
                seeds.push_back({x, x, next});
                // The rest of this run joins the span grown from the seed.
                while (x <= r && open(nextStart + std::size_t(x)))
                    ++x;
            }
        }
    }
    region.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return region;
}

MapEdit FloodFill(ByteBuffer &map, MapSize size, ColourMode mode, QPoint pressed, FloodMatch match,
                  const MapBlock &brush)
{
    if (!BrushFits(brush, mode))
        return {};
    const FloodRegion region = FindFloodRegion(map, size, mode, pressed, match);
    if (region.count == 0)
        return {};
    const std::uint8_t *inside = region.cells.data();
    return FillArea(map, size, brush, region.bounds, pressed, [inside](std::size_t n) { return inside[n] != 0; });
}

MapEdit RectangleFill(ByteBuffer &map, MapSize size, ColourMode mode, QRect cells, const MapBlock &brush)
{
    const QRect area = CellsInMap(cells, size);
    if (!BrushFits(brush, mode) || !MapHoldsSize(map, size, mode) || area.isEmpty())
        return {};
    return FillArea(map, size, brush, area, cells.topLeft(), [](std::size_t) { return true; });
}
