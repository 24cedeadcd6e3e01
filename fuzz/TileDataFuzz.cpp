// Opening console tile data from any bytes, as the window does it: the file read with its length
// checks (compressed or not, for a mode), the refusal's message, then the tiles laid out at a
// width, laid out anew and back, and a block pressed on them. A file is taken exactly when it
// holds whole tiles within the mode's limit; nothing may be allocated past what that limit
// needs; every tile keeps its numbers in every layout, shown in its greys, the places past the
// last showing the background; and a block never lies on a place without a tile.
#include "FuzzSupport.h"

#include "app/Messages.h"
#include "mapdata/RegularFile.h"
#include "support/Lz77Reference.h"
#include "support/TileDataBytes.h"
#include "tileset/TileData.h"
#include "tileset/TileGrid.h"

#include <cstdint>

using namespace testsupport;

namespace {

// The input: two bytes of choices, then the file's bytes.
//   byte 0, bits 0-1  the kind: .4bpp, .8bpp, .4bpp.lz, .8bpp.lz
//           bits 2-3  the mode: 4BPP, 8BPP, 8BPP Text (and 4BPP again)
//           bits 4-7  the block's width and height less one, two bits each
//   byte 1, bits 0-5  tiles a row less one
//           bits 6-7  with byte 0's bits 0-3 above them, the width laid out anew less one
const char *const kEndings[4] = {".4bpp", ".8bpp", ".4bpp.lz", ".8bpp.lz"};
constexpr ColourMode kModes[4] = {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text, ColourMode::Bpp4};
constexpr QRgb kBackground = 0xFF102030;
// What the file's and the path's own records take, far below any tile set.
constexpr size_t kFileRecordBytes = 1024;

void CheckLayout(const TileSet &tiles, const TileDataRead &read, int columns)
{
    const int bits = read.kind.bitsPerPixel;
    const qint64 rows = (read.tileCount + columns - 1) / columns;
    FUZZ_REQUIRE(tiles.tileCount == read.tileCount);
    FUZZ_REQUIRE(tiles.tileDataBits == bits);
    FUZZ_REQUIRE(tiles.picture.format() == QImage::Format_RGB32);
    FUZZ_REQUIRE(tiles.picture.size() == QSize(8 * columns, int(8 * rows)));
    FUZZ_REQUIRE(tiles.colourNumbers.format() == QImage::Format_Indexed8);
    FUZZ_REQUIRE(tiles.colourNumbers.size() == tiles.picture.size());
    FUZZ_REQUIRE(tiles.colourTable.size() == (1 << bits));
    for (int y = 0; y < tiles.height(); ++y)
        for (int x = 0; x < tiles.width(); ++x) {
            const qint64 tile = (y / 8) * qint64(columns) + x / 8;
            const int number = tiles.colourNumbers.pixelIndex(x, y);
            if (tile >= read.tileCount) {
                FUZZ_REQUIRE(number == 0 && tiles.picture.pixel(x, y) == kBackground);
                continue;
            }
            // Pixel (x, y) of the tile as the file holds it.
            const int px = x % 8, py = y % 8;
            const std::uint8_t byte = read.bytes[std::size_t(tile * read.kind.tileBytes() + py * bits + px * bits / 8)];
            const int stored = bits == 8 ? byte : px % 2 ? byte >> 4 : byte & 0x0F;
            FUZZ_REQUIRE(number == stored);
            FUZZ_REQUIRE(tiles.picture.pixel(x, y) == TileDataGrey(number, bits));
        }
}

void CheckBlock(const TileSet &tiles, int width, int height, std::uint8_t press)
{
    const TileGrid grid = TileGrid::Of(tiles);
    const QSize fitted = FitBlockToGrid(grid, width, height);
    FUZZ_REQUIRE(BlockFitsGrid(grid, fitted.width(), fitted.height()));
    int column = press % grid.columns, row = int(press / grid.columns % grid.rows);
    const bool pressedTile = HoldsTile(grid, column, row);
    FUZZ_REQUIRE(PlaceBlockInGrid(grid, fitted.width(), fitted.height(), column, row) == pressedTile);
    if (!pressedTile)
        return;
    for (int j = 0; j < fitted.height(); ++j)
        for (int i = 0; i < fitted.width(); ++i)
            FUZZ_REQUIRE(HoldsTile(grid, column + i, row + j));
}

QByteArray Seed(int choices, int columns, const ByteBuffer &file)
{
    QByteArray bytes;
    bytes.append(char(choices));
    bytes.append(char(columns - 1));
    bytes.append(reinterpret_cast<const char *>(file.data()), qsizetype(file.size()));
    return bytes;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    seeds.add("4bpp-20", Seed(0x50, 7, TileDataBytes(20, 4)));
    seeds.add("8bpp-9", Seed(0x31, 3, TileDataBytes(9, 8)));
    seeds.add("4bpp-lz-40", Seed(0xF2, 16, ReferenceLz77(TileDataBytes(40, 4))));
    seeds.add("8bpp-lz-5-in-8bpp", Seed(0x07, 64, ReferenceLz77(TileDataBytes(5, 8))));
    seeds.add("4bpp-part-tile", Seed(0x00, 16, ByteBuffer(33, 0x5A)));
    seeds.add("4bpp-lz-over-limit", Seed(0x02, 16, {0x10, 0x20, 0x80, 0x00}));
    seeds.add("8bpp-lz-run-length", Seed(0x03, 16, {0x30, 64, 0, 0}));
    seeds.add("4bpp-lz-empty", Seed(0x02, 1, {0x10, 0, 0, 0}));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QString path = WriteScratchFile(QStringLiteral("input") + QLatin1String(kEndings[data[0] & 3]),
                                          data + 2, size - 2);
    FUZZ_REQUIRE(KindOfPath(path) == PathKind::Regular);
    const ColourMode mode = kModes[data[0] >> 2 & 3];
    const TileDataKind kind = TileDataKindFor(path);

    TileDataRead read;
    size_t largest = 0;
    {
        const LargestAllocation watch;
        read = ReadTileDataFile(path, mode);
        largest = watch.bytes();
    }
    const qint64 limit = qint64(MaxTiles(mode)) * kind.tileBytes();
    FUZZ_REQUIRE(largest <= std::max<size_t>(size, size_t(limit)) + kFileRecordBytes);
    FUZZ_REQUIRE(read.kind.bitsPerPixel == kind.bitsPerPixel && read.kind.compressed == kind.compressed);
    FUZZ_REQUIRE(read.ok() == Messages::TileDataRefusal(read, path, mode).text.isEmpty());
    FUZZ_REQUIRE(read.ok() == Messages::TileDataRefusalReason(read, mode).isEmpty());
    if (!kind.compressed)
        FUZZ_REQUIRE(read.ok() == (size > 2 && (size - 2) % size_t(kind.tileBytes()) == 0
                                   && qint64(size - 2) <= limit));
    if (!read.ok()) {
        FUZZ_REQUIRE(read.bytes.empty());
        return 0;
    }
    FUZZ_REQUIRE(read.length > 0 && read.length <= limit && read.length % kind.tileBytes() == 0);
    FUZZ_REQUIRE(qint64(read.bytes.size()) == read.length && read.tileCount * kind.tileBytes() == read.length);

    const int columns = (data[1] & 63) + 1;
    const TileSet tiles = TileSetFromTileData(read.bytes, kind.bitsPerPixel, columns, kBackground);
    CheckLayout(tiles, read, columns);

    const int other = ((data[1] >> 6 | data[0] << 2) & 63) + 1;
    const TileSet again = LayOutTiles(tiles, other, kBackground);
    CheckLayout(again, read, other);
    const TileSet back = LayOutTiles(again, columns, kBackground);
    FUZZ_REQUIRE(back.picture == tiles.picture && back.colourNumbers == tiles.colourNumbers);

    CheckBlock(tiles, (data[0] >> 4 & 3) + 1, (data[0] >> 6 & 3) + 1, std::uint8_t(size));
    CheckBlock(again, (data[0] >> 6 & 3) + 1, (data[0] >> 4 & 3) + 1, data[1]);
    return 0;
}
