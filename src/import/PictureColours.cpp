// Numbering a picture's colours at 5 bits a channel.
//
// One table of all 32768 console colours is looked up a pixel. Its entry holds the colour's id and
// the low 3 bits of each channel of the first 8-bit colour seen with it; the pixel's own low bits
// tell at once whether it is that colour, so merged colours are counted without a second look-up.
#include "import/PictureColours.h"

#include <unordered_set>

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

    std::vector<std::uint32_t> table(kConsoleColours, 0);
    const ConsoleColour zero = ToConsoleColour(colourZero);
    table[zero] = kAssigned << 16;
    result.colours.push_back(zero);
    result.firstTile.push_back(0);
    std::unordered_set<QRgb> others; // 8-bit colours that are not the first of their console colour

    ColourId *out = result.ids.data();
    for (int t = 0; t < tiles; ++t) {
        const int left = (t % result.tilesAcross) * 8;
        const int top = (t / result.tilesAcross) * 8;
        for (int y = 0; y < 8; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(source.constScanLine(top + y)) + left;
            for (int x = 0; x < 8; ++x) {
                const QRgb p = row[x];
                if (qAlpha(p) == 0) {
                    *out++ = 0;
                    continue;
                }
                const ConsoleColour key = ToConsoleColour(p);
                std::uint32_t &entry = table[key];
                const std::uint32_t tag = kKnownTag | LowBits(p);
                if ((entry >> 16) != tag) {
                    if (!(entry & (kAssigned << 16))) {
                        entry = std::uint32_t(result.colours.size());
                        result.colours.push_back(key);
                        result.firstTile.push_back(t);
                        entry |= tag << 16;
                    } else if (!(entry & (kExactKnown << 16))) {
                        entry = (entry & 0xFFFFu) | (tag << 16);
                    } else {
                        others.insert(p & 0xFFFFFFu);
                    }
                }
                *out++ = ColourId(entry & 0xFFFFu);
            }
        }
    }
    result.merged = int(others.size());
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
