// Drawing a map of any bytes, at any size the readers can make (up to 511 x 511 cells, the largest
// Sphere layer), from tile sets of any size up to 1024 tiles and images of any format, in their own
// colours or an indexed one in the console's colours with some banks given. The render must stay
// inside both images and change only the entries it replaces.
#include "FuzzSupport.h"

#include "mapdata/MapEntry.h"
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "palette/PaletteSet.h"
#include "support/ImageBytes.h"

#include <QImage>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

using namespace testsupport;

namespace {

constexpr int kMaxCells = 511;
constexpr int kMaxTileSetPixels = 1024 * 64;
constexpr int kHeaderSize = 11;
constexpr size_t kMaxFilledCells = 4096;

const QImage::Format kTargetFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                         QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16,
                                         QImage::Format_RGB888, QImage::Format_Grayscale8};
const QImage::Format kTileSetFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                          QImage::Format_RGB888, QImage::Format_Indexed8,
                                          QImage::Format_Grayscale8, QImage::Format_RGB16};

// The input: an 11-byte header, then the map's bytes.
//   0      bit 0: 8BPP; bit 1: the answer to the replace question; bit 2: no question at all;
//          bit 3: the map bytes are repeated to fill the view's first 4096 cells (so every cell
//          of a view of up to 4096); bits 4-7: the target's format (for views of up to 64 x 64)
//   1, 2   map width in cells, 3, 4: map height (little-endian, modulo 512)
//   5      pixels past the last whole cell: bits 0-2 across, bits 3-5 down; bit 6: the view's
//          pixels lie against the guard before them instead of the one after; bit 7: 16-bit
//          entries are drawn as 8BPP Text's rather than 4BPP's
//   6, 7   tile set width in pixels, 8, 9: height (little-endian, kept within 1024 tiles)
//   10     bits 0-6: the tile set's format; bit 7: an indexed tile set is drawn in the console's
//          colours, the banks given those whose bit is set in bytes 1 and 3 (the map's size)
struct Input {
    ColourMode mode = ColourMode::Bpp4;
    bool answer = false, ask = true, fill = false, guardAtEnd = true;
    QImage::Format targetFormat = QImage::Format_RGB32;
    int columns = 0, rows = 0, extraX = 0, extraY = 0;
    int tileSetWidth = 0, tileSetHeight = 0;
    QImage::Format tileSetFormat = QImage::Format_RGB32;
    bool realColours = false;
    std::uint16_t givenBanks = 0;
    ByteBuffer map;
};

int U16(const std::uint8_t *at)
{
    return at[0] | (at[1] << 8);
}

Input Parse(const std::uint8_t *data, size_t size)
{
    std::uint8_t h[kHeaderSize] = {};
    std::copy_n(data, std::min<size_t>(size, kHeaderSize), h);
    Input in;
    in.mode = h[0] & 1 ? ColourMode::Bpp8 : ColourMode::Bpp4;
    in.answer = h[0] & 2;
    in.ask = !(h[0] & 4);
    in.fill = h[0] & 8;
    in.columns = U16(h + 1) % (kMaxCells + 1);
    in.rows = U16(h + 3) % (kMaxCells + 1);
    // The map view is always RGB32; other formats only test the renderer's conversion, which is
    // Qt's and costs a pass over the whole picture, so they are kept to views of up to 64 x 64.
    if (in.columns <= 64 && in.rows <= 64)
        in.targetFormat = kTargetFormats[(h[0] >> 4) % std::size(kTargetFormats)];
    in.extraX = h[5] & 7;
    in.extraY = (h[5] >> 3) & 7;
    in.guardAtEnd = !(h[5] & 0x40);
    if (in.mode == ColourMode::Bpp4 && (h[5] & 0x80))
        in.mode = ColourMode::Bpp8Text;
    in.tileSetWidth = U16(h + 6) % (kMaxTileSetPixels + 1);
    in.tileSetHeight = U16(h + 8) % (kMaxTileSetPixels / std::max(in.tileSetWidth, 1) + 1);
    in.tileSetFormat = kTileSetFormats[(h[10] & 0x7F) % std::size(kTileSetFormats)];
    in.realColours = (h[10] & 0x80) && in.tileSetFormat == QImage::Format_Indexed8;
    in.givenBanks = std::uint16_t(h[1] | (h[3] << 8));
    if (size > kHeaderSize)
        in.map.assign(data + kHeaderSize, data + size);
    if (in.fill) {
        // Whole maps of up to 4096 cells, the most a raw map holds; larger views get their first
        // 4096 cells, as drawing every cell of a 511 x 511 map would slow the run a hundredfold.
        const size_t cells = std::min<size_t>(size_t(in.columns) * in.rows, kMaxFilledCells);
        const size_t full = cells * BytesPerEntry(in.mode);
        ByteBuffer filled(full, 0);
        for (size_t i = 0; i < full && !in.map.empty(); ++i)
            filled[i] = in.map[i % in.map.size()];
        in.map = std::move(filled);
    }
    return in;
}

QImage MakeTileSet(const Input &in)
{
    QImage tiles(in.tileSetWidth, in.tileSetHeight, in.tileSetFormat);
    if (tiles.isNull())
        return tiles;
    if (in.tileSetFormat == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table << qRgb(i, 255 - i, i / 2);
        tiles.setColorTable(table);
    }
    for (int y = 0; y < tiles.height(); ++y)
        std::fill_n(tiles.scanLine(y), tiles.bytesPerLine(), std::uint8_t(y * 7));
    return tiles;
}

// Pixel memory with an inaccessible page on each side, reserved once for the largest view. A view's
// bytes are placed against the far guard or against the near one, so a write past either end of
// the picture faults at once. A 511 x 511 view is 67 MB: kept out of the sanitizer's heap, whose
// bookkeeping for it costs far more than the render, it is still caught at both ends, and the
// pages a render touched stay mapped for the next one.
class GuardedPixels {
public:
    explicit GuardedPixels(size_t capacity)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        capacity_ = (capacity + page - 1) / page * page;
        void *base = mmap(nullptr, capacity_ + 2 * page, PROT_NONE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        FUZZ_REQUIRE(base != MAP_FAILED);
        start_ = static_cast<std::uint8_t *>(base) + page;
        FUZZ_REQUIRE(mprotect(start_, capacity_, PROT_READ | PROT_WRITE) == 0);
    }

    std::uint8_t *place(size_t bytes, bool againstEnd) const
    {
        FUZZ_REQUIRE(bytes <= capacity_);
        return againstEnd ? start_ + capacity_ - bytes : start_;
    }

private:
    std::uint8_t *start_ = nullptr;
    size_t capacity_ = 0;
};

int TileOf(const ByteBuffer &map, size_t entry)
{
    return (map[2 * entry] | (map[2 * entry + 1] << 8)) & kTileMask;
}

QByteArray Seed(std::uint8_t flags, int columns, int rows, int tilesWide, int tilesHigh,
                const ByteBuffer &map)
{
    QByteArray b(kHeaderSize, '\0');
    b[0] = char(flags);
    PutLE(b, 1, quint32(columns), 2);
    PutLE(b, 3, quint32(rows), 2);
    PutLE(b, 6, quint32(tilesWide * 8), 2);
    PutLE(b, 8, quint32(tilesHigh * 8), 2);
    return b + QByteArray(reinterpret_cast<const char *>(map.data()), qsizetype(map.size()));
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    ByteBuffer entries;
    for (int i = 0; i < 600; ++i) {
        const std::uint16_t e = std::uint16_t((i % 32) | ((i % 4) << 10) | ((i % 16) << 12));
        entries.push_back(std::uint8_t(e));
        entries.push_back(std::uint8_t(e >> 8));
    }
    ByteBuffer outOfRange = entries;
    outOfRange[2 * 100 + 1] = 0x03; // tile 0x3xx of a 32-tile set
    seeds.add(QStringLiteral("4bpp-30x20"), Seed(0, 30, 20, 8, 4, entries));
    seeds.add(QStringLiteral("4bpp-replace-yes"), Seed(2, 30, 20, 8, 4, outOfRange));
    seeds.add(QStringLiteral("4bpp-replace-no"), Seed(0, 30, 20, 8, 4, outOfRange));
    seeds.add(QStringLiteral("4bpp-longer-than-view"), Seed(2, 8, 8, 8, 4, outOfRange));
    seeds.add(QStringLiteral("8bpp-16x16"), Seed(1, 16, 16, 16, 16, ByteBuffer(entries.begin(), entries.begin() + 256)));
    seeds.add(QStringLiteral("4bpp-511x511-view"), Seed(8 | 2, 511, 511, 32, 32, ByteBuffer(entries.begin(), entries.begin() + 64)));
    seeds.add(QStringLiteral("4bpp-rgb16-target"), Seed(0x30, 30, 20, 8, 4, entries));
    QByteArray consoleColours = Seed(0, 30, 20, 8, 4, entries);
    consoleColours[10] = char(0x80 | 3); // an indexed tile set, in the console's colours
    seeds.add(QStringLiteral("4bpp-console-colours"), consoleColours);
    seeds.add(QStringLiteral("empty"), QByteArray(kHeaderSize, '\0'));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    Input in = Parse(data, size);
    const QImage tiles = MakeTileSet(in);
    const QSize viewSize(8 * in.columns + in.extraX, 8 * in.rows + in.extraY);
    const int depth = QImage(1, 1, in.targetFormat).depth();
    const qsizetype bytesPerLine = (qsizetype(viewSize.width()) * depth / 8 + 3) / 4 * 4;
    static const GuardedPixels pixels(size_t(8 * kMaxCells + 7) * 4 * (8 * kMaxCells + 7));
    QImage target;
    if (!viewSize.isEmpty())
        target = QImage(pixels.place(size_t(bytesPerLine) * viewSize.height(), in.guardAtEnd),
                        viewSize.width(), viewSize.height(), bytesPerLine, in.targetFormat);
    const QSize made = target.size(); // an image with a side of 0 is null and 0 x 0

    const ByteBuffer before = in.map;
    int asked = 0;
    std::function<bool()> askReplace;
    if (in.ask)
        askReplace = [&] {
            ++asked;
            return in.answer;
        };
    const TileSet tileSet = in.realColours ? TileSet::FromPicture(tiles, tiles, tiles.colorTable())
                                           : TileSet::FromPicture(tiles);
    RealColourSources sources;
    if (in.realColours) {
        PaletteSet palettes;
        for (int bank = 0; bank < 16; ++bank)
            if ((in.givenBanks >> bank) & 1)
                palettes.place({QStringLiteral("f.pal"), bank, QList<QRgb>(bank + 1, qRgb(bank, 0, 0))});
        sources.setSource(tileSet, palettes.colours(), in.mode);
        FUZZ_REQUIRE(tiles.isNull() || sources.isUsable());
    }
    const MapRenderResult result = RenderMapImage(target, in.map, in.mode, tileSet, qRgb(1, 2, 3), askReplace,
                                                  in.realColours ? &sources : nullptr);

    FUZZ_REQUIRE(target.size() == made);
    FUZZ_REQUIRE(target.isNull() || target.depth() == 32);
    FUZZ_REQUIRE(asked <= 1);
    if (!HasSixteenBitEntries(in.mode)) {
        FUZZ_REQUIRE(in.map == before);
        FUZZ_REQUIRE(!result.cancelled && result.replacedEntries == 0 && result.lastPalette == -1);
        return 0;
    }

    // 16-bit entries: an entry naming a tile past the tile set's count is out of range.
    const qint64 tileCount = qint64(tiles.width()) * tiles.height() / 64;
    const size_t entries = before.size() / 2;
    size_t outOfRange = 0;
    for (size_t i = 0; i < entries; ++i)
        outOfRange += TileOf(before, i) > tileCount;
    FUZZ_REQUIRE(asked == (in.ask && outOfRange > 0 ? 1 : 0));
    if (result.cancelled) {
        FUZZ_REQUIRE(outOfRange > 0 && in.ask && !in.answer);
        FUZZ_REQUIRE(in.map == before);
        return 0;
    }
    FUZZ_REQUIRE(outOfRange == 0 || !in.ask || in.answer);
    FUZZ_REQUIRE(size_t(result.replacedEntries) == outOfRange);
    for (size_t i = 0; i < entries; ++i) {
        if (TileOf(before, i) > tileCount)
            FUZZ_REQUIRE(in.map[2 * i] == 0 && in.map[2 * i + 1] == 0);
        else
            FUZZ_REQUIRE(in.map[2 * i] == before[2 * i] && in.map[2 * i + 1] == before[2 * i + 1]);
    }
    FUZZ_REQUIRE(in.map.size() == before.size() && (before.size() % 2 == 0 || in.map.back() == before.back()));
    const size_t drawn = std::min(size_t(in.columns) * in.rows, entries);
    const int lastPalette = drawn ? in.map[2 * drawn - 1] >> 4 : -1;
    FUZZ_REQUIRE(result.lastPalette == lastPalette);
    return 0;
}
