// Opening a raw map from any bytes, as the window does it: the path check, the length limits of the
// mode, the keep-ratio size list and its first size, then a size chosen from the list (in
// screenblock order where the console keeps that size so), one resize step and the render of the
// result. The file's bytes must arrive unchanged or not at all, every size must hold the entries
// exactly, a resize must keep every entry in its cell and give back what it dropped, and no
// allocation may outgrow the longest raw map.
//
// Built with RAW_MAP_COMPRESSED the file is named *.bin.lz and read through its LZ77 stream: the
// stream's refusals must be the decoder's, and what it makes takes the raw file's place in every
// check above; no allocation may outgrow the longest stream of the longest raw map.
#include "FuzzSupport.h"

#include "mapdata/KeepRatioSizes.h"
#include "mapdata/Lz77.h"
#include "mapdata/MapEntry.h"
#include "mapdata/MapFile.h"
#include "mapdata/MapResize.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/RegularFile.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapview/MapRenderer.h"
#include "support/TileImages.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace testsupport;

namespace {

#if defined(RAW_MAP_COMPRESSED)
constexpr bool kCompressed = true;
#else
constexpr bool kCompressed = false;
#endif

// The input: one mode byte, then the file's bytes.
//   bits 0-1  the mode, and the answer to the question about tiles past the tile set: 4BPP
//             answering yes, 8BPP (never asked), 8BPP Text answering yes, 4BPP answering no
//   bits 2-4  which size of the keep-ratio list is chosen (modulo its length)
//   bits 5-7  the resize step after it: none, width +1, width -1, height +1, height -1, both +1,
//             both -1, width +8 and height -8
constexpr qint64 kLongestRawMap = 8192;
// What the file's and the path's own records take, far below any map.
constexpr size_t kFileRecordBytes = 1024;
constexpr int kTileSetTiles = 32;

struct Step {
    int width, height;
};
constexpr Step kSteps[8] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {8, -8}};

// The limits as the mode table gives them, both ends included.
bool WithinLimits(qint64 length, ColourMode mode)
{
    return HasSixteenBitEntries(mode) ? length >= 128 && length <= 8192 : length >= 64 && length <= 4096;
}

qint64 LongestMap(ColourMode mode)
{
    return HasSixteenBitEntries(mode) ? 8192 : 4096;
}

// The header, a flag byte for every eight literals, up to a multiple of 4.
qint64 LongestStream(qint64 made)
{
    return (4 + made + (made + 7) / 8 + 3) / 4 * 4;
}

void CheckSizeList(const std::vector<MapSize> &sizes, qint64 entries)
{
    int previousWidth = 0;
    for (const MapSize &size : sizes) {
        FUZZ_REQUIRE(size.width >= 8 && size.height >= 8);
        FUZZ_REQUIRE(qint64(size.width) * size.height == entries);
        FUZZ_REQUIRE(size.width > previousWidth);
        previousWidth = size.width;
        FUZZ_REQUIRE(ParseSizeItemText(SizeItemText(size)) == size);
    }
}

// The old map put back from the resized one and what the resize dropped, row by row.
ByteBuffer PutBack(const ByteBuffer &resized, const ResizeRemoved &removed, MapSize from, MapSize to,
                   int bytesPerEntry)
{
    const size_t oldRow = size_t(from.width) * bytesPerEntry;
    const size_t newRow = size_t(to.width) * bytesPerEntry;
    ByteBuffer old;
    size_t dropped = 0;
    for (int r = 0; r < std::min(from.height, to.height); ++r) {
        const auto row = resized.begin() + std::ptrdiff_t(r * newRow);
        old.insert(old.end(), row, row + std::ptrdiff_t(std::min(oldRow, newRow)));
        if (oldRow > newRow) {
            FUZZ_REQUIRE(removed.rightColumns.size() >= dropped + oldRow - newRow);
            const auto right = removed.rightColumns.begin() + std::ptrdiff_t(dropped);
            old.insert(old.end(), right, right + std::ptrdiff_t(oldRow - newRow));
            dropped += oldRow - newRow;
        }
    }
    FUZZ_REQUIRE(dropped == removed.rightColumns.size());
    old.insert(old.end(), removed.bottomRows.begin(), removed.bottomRows.end());
    return old;
}

void CheckResize(const ByteBuffer &map, MapSize from, MapSize to, int bytesPerEntry, ByteBuffer &resized)
{
    ResizeRemoved removed;
    resized = ResizeMapData(map, from, to, bytesPerEntry, &removed);
    FUZZ_REQUIRE(resized.size() == size_t(to.width) * to.height * bytesPerEntry);
    // Row by row: the kept entries where they were, zeros in every new cell.
    const size_t oldRow = size_t(from.width) * bytesPerEntry;
    const size_t newRow = size_t(to.width) * bytesPerEntry;
    for (int r = 0; r < to.height; ++r) {
        const std::uint8_t *row = resized.data() + size_t(r) * newRow;
        const size_t kept = r < from.height ? std::min(oldRow, newRow) : 0;
        FUZZ_REQUIRE(kept == 0 || std::memcmp(row, map.data() + size_t(r) * oldRow, kept) == 0);
        FUZZ_REQUIRE(std::all_of(row + kept, row + newRow, [](std::uint8_t b) { return b == 0; }));
    }
    FUZZ_REQUIRE(PutBack(resized, removed, from, to, bytesPerEntry) == map);
}

void CheckRender(ByteBuffer map, MapSize size, ColourMode mode, bool answer)
{
    static const TileSet tileSet = TileSet::FromPicture(TileSheet(8, kTileSetTiles / 8));
    // The view's pixels are kept from run to run: a fresh megabyte each time costs more in page
    // faults than the render. Every cell is drawn, so what they held before does not matter.
    static std::vector<std::uint8_t> pixels;
    const size_t bytesPerLine = size_t(size.width) * 8 * 4;
    pixels.resize(std::max(pixels.size(), bytesPerLine * size.height * 8));
    QImage view(pixels.data(), size.width * 8, size.height * 8, qsizetype(bytesPerLine),
                QImage::Format_RGB32);
    const ByteBuffer before = map;
    const MapRenderResult result =
        RenderMapImage(view, map, mode, tileSet, qRgb(1, 2, 3), [answer] { return answer; });
    FUZZ_REQUIRE(view.size() == QSize(size.width * 8, size.height * 8));
    FUZZ_REQUIRE(map.size() == before.size());
    if (!HasSixteenBitEntries(mode) || result.cancelled) {
        FUZZ_REQUIRE(map == before);
        return;
    }
    for (size_t i = 0; i + 1 < map.size(); i += 2) {
        const int tile = (map[i] | (map[i + 1] << 8)) & kTileMask;
        FUZZ_REQUIRE(tile <= kTileSetTiles);
    }
}

QByteArray Seed(std::uint8_t modeByte, qint64 length)
{
    ByteBuffer map;
    for (qint64 i = 0; i < length; ++i) // tiles 0..63 of a 32-tile set, every flip and palette
        map.push_back(std::uint8_t(i % 2 ? (i * 5) & 0xFC : (i * 7) & 0x3F));
    if (kCompressed)
        map = CompressLz77(map);
    QByteArray bytes(1, char(modeByte));
    bytes.append(reinterpret_cast<const char *>(map.data()), qsizetype(map.size()));
    return bytes;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    // Either side of every length limit, and lengths inside them that fit no size; the mode byte's
    // low bits pick 4BPP (0), 8BPP (1) or 8BPP Text (2).
    const std::pair<int, qint64> lengths[] = {{0, 127}, {0, 128}, {0, 8192}, {0, 8193}, {1, 63},
                                              {1, 64},  {1, 4096}, {1, 4097}, {2, 127}, {2, 8192},
                                              {0, 1200}, {1, 2000}, {2, 2000}, {0, 1201}, {0, 140},
                                              {1, 67}, {0, 0}};
    const char *names[] = {"4bpp", "8bpp", "8bpp-text"};
    for (const auto &[mode, length] : lengths)
        seeds.add(QStringLiteral("%1-%2").arg(QLatin1String(names[mode])).arg(length),
                  Seed(std::uint8_t(mode | (length % 8) << 2 | (length % 7) << 5), length));
    seeds.add(QStringLiteral("4bpp-1200-refuse-replace"), Seed(0xA3, 1200));
    if (kCompressed) {
        // Streams the decoder refuses: run-length, one that ends, a header over the limit.
        seeds.add(QStringLiteral("run-length"), QByteArray("\x00\x30\x80\x00\x00", 5));
        seeds.add(QStringLiteral("ends"), QByteArray("\x00\x10\x80\x00\x00\x00\x61", 7));
        seeds.add(QStringLiteral("over-the-limit"), QByteArray("\x01\x10\x01\x10\x00", 5));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const std::uint8_t modeByte = size ? data[0] : 0;
    constexpr ColourMode kModes[4] = {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text, ColourMode::Bpp4};
    const ColourMode mode = kModes[modeByte & 3];
    const bool answer = (modeByte & 3) != 3;
    const int bytesPerEntry = BytesPerEntry(mode);
    const qint64 fileLength = size ? qint64(size) - 1 : 0;
    const std::uint8_t *const file = data + (size ? 1 : 0);
    const QString path = WriteScratchFile(kCompressed ? QStringLiteral("input.bin.lz") : QStringLiteral("input.raw"),
                                          file, size_t(fileLength));
    FUZZ_REQUIRE(KindOfPath(path) == PathKind::Regular);

    RawMapRead read;
    size_t largest = 0;
    {
        const LargestAllocation watch;
        read = ReadMapFile(path, mode);
        largest = watch.bytes();
    }
    // The map's bytes, and only for a length within the limits; a stream is read only when no
    // longer than the longest one of the mode's longest map, and makes no more than that map.
    const qint64 longestStream = LongestStream(LongestMap(mode));
    const qint64 allowed = !kCompressed ? std::min(fileLength, kLongestRawMap)
                           : fileLength > longestStream ? 0
                                                        : std::max(fileLength, LongestMap(mode));
    FUZZ_REQUIRE(largest <= std::max<size_t>(kFileRecordBytes, size_t(allowed)));
    FUZZ_REQUIRE(read.compressed == kCompressed);

    // What the raw rules are checked on: the file itself, or what its stream makes.
    ByteBuffer content(file, file + fileLength);
    if (kCompressed) {
        Lz77Decoded decoded = DecompressLz77(content, LongestMap(mode));
        if (decoded.fault == Lz77Fault::OverLimit) {
            FUZZ_REQUIRE(read.verdict == RawMapVerdict::OutsideLengthLimits);
            FUZZ_REQUIRE(read.length == decoded.headerLength && read.length > LongestMap(mode));
            FUZZ_REQUIRE(read.bytes.empty());
            return 0;
        }
        if (!decoded.ok()) {
            FUZZ_REQUIRE(read.verdict == RawMapVerdict::StreamRefused);
            FUZZ_REQUIRE(read.stream.fault == decoded.fault && read.stream.offset == decoded.offset);
            FUZZ_REQUIRE(read.bytes.empty());
            return 0;
        }
        FUZZ_REQUIRE(read.verdict != RawMapVerdict::StreamRefused);
        content.swap(decoded.bytes);
    }
    const qint64 length = qint64(content.size());
    FUZZ_REQUIRE(read.length == length);

    const std::vector<MapSize> sizes = KeepRatioSizesForBytes(length, bytesPerEntry);
    CheckSizeList(sizes, length % bytesPerEntry ? -1 : length / bytesPerEntry);
    if (!WithinLimits(length, mode)) {
        FUZZ_REQUIRE(read.verdict == RawMapVerdict::OutsideLengthLimits);
        FUZZ_REQUIRE(read.bytes.empty());
        return 0;
    }
    if (sizes.empty()) {
        FUZZ_REQUIRE(read.verdict == RawMapVerdict::NoSizeFits);
        FUZZ_REQUIRE(read.bytes.empty());
        return 0;
    }
    FUZZ_REQUIRE(read.verdict == RawMapVerdict::Accepted);
    FUZZ_REQUIRE(read.bytes == content);
    FUZZ_REQUIRE(read.firstSize == sizes.front());
    FUZZ_REQUIRE(CheckRawMapLength(length, mode).firstSize == sizes.front());

    // The size list only re-wraps the same bytes; a size step then resizes them. A size the
    // console keeps in screenblocks is read in that order, as with Screenblock Order ticked; the
    // other orders of those sizes are the row-major reading every other size has.
    const MapSize chosen = sizes[size_t((modeByte >> 2) & 7) % sizes.size()];
    FUZZ_REQUIRE(FindSizeItemByWidth(sizes, chosen.width) >= 0);
    const bool inBlocks = StoresInScreenblocks(true, chosen, bytesPerEntry);
    const ByteBuffer rows = MapFromStoredBytes(read.bytes, chosen, inBlocks);
    FUZZ_REQUIRE(rows.size() == read.bytes.size());
    FUZZ_REQUIRE(StoredMapBytes(rows, chosen, inBlocks) == read.bytes);
    const Step step = kSteps[modeByte >> 5];
    const MapSize to{std::max(chosen.width + step.width, 1), std::max(chosen.height + step.height, 1)};
    ByteBuffer resized;
    CheckResize(rows, chosen, to, bytesPerEntry, resized);
    CheckRender(std::move(resized), to, mode, answer);
    return 0;
}
