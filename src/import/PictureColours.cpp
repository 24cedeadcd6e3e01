// Numbering a picture's colours at 5 bits a channel.
//
// A pixel is first looked up in a small cache of the 8-bit colours met lately, by a hash of its
// 32 bits: a picture has few colours, so nearly every pixel is that one look-up. A colour the cache
// does not hold is looked up in a table of all 32768 console colours, whose entry holds the id and
// the low 3 bits of each channel of the first 8-bit colour seen with it: that tells at once whether
// this colour merges into another, and merged colours are counted once each however often the
// cache forgets them.
#include "import/PictureColours.h"

#include <array>
#include <unordered_set>
#include <utility>

namespace {

// An entry of the table: the id in bits 0 to 15; above them the tag.
constexpr std::uint32_t kAssigned = 0x8000u;    // the colour has an id
constexpr std::uint32_t kExactKnown = 0x4000u;  // its first 8-bit colour is known
constexpr std::uint32_t kKnownTag = kAssigned | kExactKnown;

// The 9 bits that ToConsoleColour drops.
constexpr std::uint32_t LowBits(QRgb colour)
{
    return ((colour >> 16) & 7u) | ((colour >> 5) & 0x38u) | ((colour << 6) & 0x1C0u);
}

constexpr int kCacheBits = 11;

constexpr std::size_t CacheSlot(QRgb pixel)
{
    return std::size_t((pixel * 0x9E3779B1u) >> (32 - kCacheBits));
}

struct CacheSlotEntry {
    QRgb pixel;
    ColourId id;
};

// No pixel finds its own value in a slot at first: every slot holds 1 but slot 1's own, which
// holds 2, and the two lie in different slots.
static_assert(CacheSlot(1) != CacheSlot(2));

class Numbering {
public:
    Numbering(PictureColours &result, QRgb colourZero) : result_(result), table_(kConsoleColours, 0)
    {
        const ConsoleColour zero = ToConsoleColour(colourZero);
        table_[zero] = kAssigned << 16;
        result_.colours.push_back(zero);
        result_.firstTile.push_back(0);
        cache_.fill({1, 0});
        cache_[CacheSlot(1)] = {2, 0};
    }

    Q_ALWAYS_INLINE ColourId idOf(QRgb pixel, int tile)
    {
        CacheSlotEntry &slot = cache_[CacheSlot(pixel)];
        if (slot.pixel != pixel) [[unlikely]]
            slot = {pixel, lookUp(pixel, tile)};
        return slot.id;
    }

    int merged() const { return int(others_.size()); }

private:
    Q_NEVER_INLINE ColourId lookUp(QRgb pixel, int tile)
    {
        if (qAlpha(pixel) == 0)
            return 0;
        const ConsoleColour key = ToConsoleColour(pixel);
        std::uint32_t &entry = table_[key];
        const std::uint32_t tag = kKnownTag | LowBits(pixel);
        if ((entry >> 16) != tag) {
            if (!(entry & (kAssigned << 16))) {
                entry = std::uint32_t(result_.colours.size()) | tag << 16;
                result_.colours.push_back(key);
                result_.firstTile.push_back(tile);
            } else if (!(entry & (kExactKnown << 16))) {
                entry = (entry & 0xFFFFu) | tag << 16;
            } else {
                others_.insert(pixel & 0xFFFFFFu);
            }
        }
        return ColourId(entry & 0xFFFFu);
    }

    PictureColours &result_;
    std::vector<std::uint32_t> table_;
    std::array<CacheSlotEntry, std::size_t(1) << kCacheBits> cache_;
    std::unordered_set<QRgb> others_; // 8-bit colours that are not the first of their console colour
};

// The ids of a tile's row of eight pixels, each also set in a mask of the tile's: the even pixels'
// and the odd pixels' masks take turns, so that setting a bit seldom waits on the bit set just
// before it in the same word. While there are no more than 256 ids, the word an id picks is its
// own; past that the masks are dropped.
template <std::size_t... X>
void ReadRow(Numbering &numbering, const QRgb *row, int tile, ColourId *out, std::uint64_t *even,
             std::uint64_t *odd, std::index_sequence<X...>)
{
    ((out[X] = numbering.idOf(row[X], tile)), ...);
    (((X % 2 ? odd : even)[(out[X] >> 6) & 3] |= std::uint64_t(1) << (out[X] & 63)), ...);
}

} // namespace

QRgb PictureColourZero(const ImportPicture &picture, const std::optional<QRgb> &chosen)
{
    if (chosen)
        return *chosen;
    if (picture.isIndexed())
        return picture.numbers.table.constFirst();
    return picture.pixels.isNull() ? QRgb(0xFF000000u) : picture.pixels.pixel(0, 0);
}

PictureColours ReadPictureColours(const QImage &pixels, QRgb colourZero)
{
    PictureColours result;
    result.tilesAcross = pixels.width() / 8;
    result.tilesDown = pixels.height() / 8;
    const int tiles = result.tileCount();
    result.ids.resize(std::size_t(tiles) * 64);
    const QImage source = pixels.format() == QImage::Format_ARGB32 || pixels.format() == QImage::Format_RGB32
                        ? pixels
                        : pixels.convertToFormat(QImage::Format_ARGB32);
    const uchar *bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();

    Numbering numbering(result, colourZero);
    result.masks.resize(std::size_t(tiles));
    ColourId *out = result.ids.data();
    for (int t = 0; t < tiles; ++t) {
        const uchar *corner = bits + (t / result.tilesAcross) * 8 * stride + (t % result.tilesAcross) * 8 * 4;
        std::uint64_t even[4] = {};
        std::uint64_t odd[4] = {};
        for (int y = 0; y < 8; ++y) {
            ReadRow(numbering, reinterpret_cast<const QRgb *>(corner + y * stride), t, out, even, odd,
                    std::make_index_sequence<8>());
            out += 8;
        }
        for (std::size_t word = 0; word < 4; ++word)
            result.masks[std::size_t(t)][word] = even[word] | odd[word];
    }
    if (result.idCount() > 256)
        result.masks.clear();
    result.merged = numbering.merged();
    return result;
}

std::vector<int> ColourOrder(const PictureColours &colours, const ImportPicture &picture)
{
    const int count = colours.idCount();
    std::vector<int> order(colours.colours.size());
    for (int id = 0; id < count; ++id)
        order[std::size_t(id)] = id;
    if (!picture.isIndexed())
        return order;

    // Ranks past the table's 256 entries keep the first-seen order for colours it does not hold.
    constexpr int kPastTable = 256;
    std::vector<int> idOf(kConsoleColours, -1);
    for (int id = 0; id < count; ++id)
        idOf[colours.colours[std::size_t(id)]] = id;
    for (int id = 1; id < count; ++id)
        order[std::size_t(id)] = kPastTable + id;
    order[0] = -1;
    const QList<QRgb> &table = picture.numbers.table;
    for (int entry = 0; entry < table.size(); ++entry) {
        const int id = idOf[ToConsoleColour(table[entry])];
        if (id > 0 && order[std::size_t(id)] >= kPastTable)
            order[std::size_t(id)] = entry;
    }
    return order;
}
