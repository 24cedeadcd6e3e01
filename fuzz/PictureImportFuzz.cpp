// Importing a picture file from any bytes, as the window's dialog and the command line do: the file
// read with its refusals, then the import with options the input chooses. A picture read has the
// sides an import takes; a refusal has its message and names eight tiles at most; an import taken
// gives a map of the picture's size whose every entry names a tile of the tile set and a bank of
// the table, a tile set within the mode's limit in whole rows, numbers within the table, and
// drawn again from those, every pixel of the picture at the console's 5 bits a channel.
#include "FuzzSupport.h"

#include "import/ImportFiles.h"
#include "import/ImportMessages.h"
#include "import/PictureFile.h"
#include "import/PictureImport.h"
#include "mapdata/RegularFile.h"
#include "support/ImageBytes.h"

#include <QImage>

#include <cstdint>

using namespace testsupport;

namespace {

// The input: two bytes of choices, then the file's bytes.
//   byte 0, bits 0-1  the ending: .png, .bmp, .gif, .dib
//           bits 2-3  the mode: 4BPP, 8BPP, 8BPP Text (and 4BPP again)
//           bit 4     no flips
//           bit 5     blank tile 0
//           bit 6     keep colour numbers
//           bit 7     colour 0 chosen, from byte 1
//   byte 1  the tile set's width: 1 << (byte % 7) tiles; and colour 0, when chosen, with 3 bits of
//           red, 3 of green and 2 of blue
const char *const kEndings[4] = {".png", ".bmp", ".gif", ".dib"};
constexpr ColourMode kModes[4] = {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text, ColourMode::Bpp4};

int FiveBits(QRgb colour)
{
    return (qRed(colour) >> 3) | (qGreen(colour) >> 3) << 5 | (qBlue(colour) >> 3) << 10;
}

ImportOptions OptionsFrom(const std::uint8_t *data)
{
    ImportOptions options;
    options.mode = kModes[data[0] >> 2 & 3];
    options.flips = !(data[0] & 0x10);
    options.blankFirst = data[0] & 0x20;
    options.keepNumbers = data[0] & 0x40;
    if (data[0] & 0x80)
        options.colourZero = qRgb(data[1] & 0xE0, (data[1] & 0x1C) << 3, (data[1] & 3) << 6);
    options.tileSetWidth = 1 << (data[1] % 7);
    return options;
}

void CheckRefusal(const ImportResult &result)
{
    FUZZ_REQUIRE(!ImportRefusalReason(result.refusal).isEmpty());
    FUZZ_REQUIRE(result.refusal.tiles.size() <= kTilesNamed);
    FUZZ_REQUIRE(result.refusal.moreTiles >= 0);
    FUZZ_REQUIRE(result.refusal.moreTiles == 0 || result.refusal.tiles.size() == kTilesNamed);
}

// Every cell drawn from its entry, its tile's numbers and the table, against the picture.
void CheckDrawnAgain(const ImportPicture &picture, const ImportResult &result, const ImportOptions &options)
{
    const ColourMode mode = result.mode;
    const bool wide = HasSixteenBitEntries(mode);
    const int across = result.tileSet.width() / 8;
    const int tileCount = across * (result.tileSet.height() / 8);
    const QImage pixels = picture.pixels.convertToFormat(QImage::Format_ARGB32);
    for (int cell = 0; cell < result.mapSize.width * result.mapSize.height; ++cell) {
        const int entry = wide ? result.map[std::size_t(2 * cell)] | result.map[std::size_t(2 * cell + 1)] << 8
                               : result.map[std::size_t(cell)];
        const int tile = wide ? entry & 0x3FF : entry;
        const bool h = wide && (entry & 0x400);
        const bool v = wide && (entry & 0x800);
        const int bank = mode == ColourMode::Bpp4 ? entry >> 12 : 0;
        FUZZ_REQUIRE(tile < tileCount);
        FUZZ_REQUIRE(!(h || v) || options.usesFlips());
        FUZZ_REQUIRE(mode != ColourMode::Bpp8Text || entry >> 12 == 0);
        FUZZ_REQUIRE(bank < std::max(result.bankCount, 1));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int tx = (tile % across) * 8 + (h ? 7 - x : x);
                const int ty = (tile / across) * 8 + (v ? 7 - y : y);
                int number = result.tileSet.constScanLine(ty)[tx];
                if (mode == ColourMode::Bpp4) {
                    // The tile set holds 16 x bank + colour; the entry's bank is the one drawn.
                    number = 16 * bank + number % 16;
                }
                FUZZ_REQUIRE(number < result.table.size());
                const int px = (cell % result.mapSize.width) * 8 + x;
                const int py = (cell / result.mapSize.width) * 8 + y;
                const QRgb pixel = pixels.pixel(px, py);
                const bool colourZero = mode == ColourMode::Bpp4 ? number % 16 == 0 : number == 0;
                if (colourZero) {
                    // Kept numbers make every multiple of 16 colour 0, whatever the picture's table
                    // shows there.
                    if (!options.keepNumbers)
                        FUZZ_REQUIRE(qAlpha(pixel) == 0 || FiveBits(pixel) == FiveBits(result.table[0]));
                } else {
                    FUZZ_REQUIRE(qAlpha(pixel) != 0);
                    FUZZ_REQUIRE(FiveBits(pixel) == FiveBits(result.table[number]));
                }
            }
    }
}

void CheckImport(const ImportPicture &picture, const ImportOptions &options)
{
    const ImportResult result = ImportPictureTiles(picture, options);
    if (!result.ok()) {
        CheckRefusal(result);
        return;
    }
    FUZZ_REQUIRE(result.mode == options.mode);
    FUZZ_REQUIRE(result.mapSize.width == picture.tilesAcross() && result.mapSize.height == picture.tilesDown());
    FUZZ_REQUIRE(qint64(result.map.size())
                 == qint64(result.mapSize.width) * result.mapSize.height * BytesPerEntry(options.mode));
    FUZZ_REQUIRE(result.tileSet.format() == QImage::Format_Indexed8);
    FUZZ_REQUIRE(result.tileSet.width() == 8 * options.tileSetWidth);
    FUZZ_REQUIRE(result.tileSet.height() % 8 == 0 && result.tileSet.height() > 0);
    const int tileCount = options.tileSetWidth * (result.tileSet.height() / 8);
    FUZZ_REQUIRE(tileCount <= MaxTiles(options.mode));
    FUZZ_REQUIRE(result.newTiles <= tileCount && tileCount - result.newTiles < options.tileSetWidth + 1);
    FUZZ_REQUIRE(!result.table.isEmpty() && result.table.size() <= 256);
    if (options.mode == ColourMode::Bpp4)
        FUZZ_REQUIRE(result.bankCount >= 1 && result.table.size() == 16 * result.bankCount);
    FUZZ_REQUIRE(result.colourCount >= 1 && result.colourCount <= 256);
    FUZZ_REQUIRE(!ImportSummary(result).isEmpty());
    CheckDrawnAgain(picture, result, options);

    ImportPaths paths;
    paths.picture = QStringLiteral("picture.png");
    paths.tileSet = QStringLiteral("tiles.png");
    paths.map = QStringLiteral("map.raw");
    paths.palettes = {QStringLiteral("colours.pal"), QStringLiteral("colours.gbapal")};
    const QList<OutputFile> files = EncodeImportFiles(result, paths, options.screenblocks);
    FUZZ_REQUIRE(files.size() == 4);
    for (const OutputFile &file : files)
        FUZZ_REQUIRE(!file.bytes.isEmpty());
}

QByteArray Seed(int choices, int width, const QByteArray &file)
{
    QByteArray bytes;
    bytes.append(char(choices));
    bytes.append(char(width));
    return bytes + file;
}

// 64 x 64 pixels: tiles of a few colours each, some of them mirrors of others.
QImage Stripes(QImage::Format format)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int cell = x / 8 + y / 8;
            const int px = y >= 32 ? 7 - x % 8 : x % 8;
            const int n = cell % 5;
            image.setPixel(x, y, px == n ? qRgb(40 * n, 255 - 30 * n, 8 * n) : y % 8 == n ? qRgb(3, 200, 90) : qRgb(255, 0, 255));
        }
    return image.convertToFormat(format);
}

// 64 x 64 colour numbers of the console's kind: each tile's numbers within one bank of three.
QImage KeptNumbers()
{
    QImage image(64, 64, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 48; ++i)
        table.append(qRgb(i * 5, 255 - i * 5, (i * 37) % 256));
    image.setColorTable(table);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int cell = x / 8 + y / 8;
            const int n = cell % 7;
            const int colour = x % 8 == n ? 1 + n : y % 8 == n ? 9 : 0;
            image.scanLine(y)[x] = uchar(16 * (cell % 3) + colour);
        }
    return image;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    const QImage stripes = Stripes(QImage::Format_ARGB32);
    seeds.add(QStringLiteral("stripes-4bpp.png"), Seed(0x00, 4, SavedImage(stripes, "PNG")));
    seeds.add(QStringLiteral("stripes-8bpp-text-blank.png"), Seed(0x28, 2, SavedImage(stripes, "PNG")));
    seeds.add(QStringLiteral("stripes-indexed-kept.png"),
              Seed(0x40, 3, SavedImage(KeptNumbers(), "PNG")));
    seeds.add(QStringLiteral("stripes-indexed.png"), Seed(0x00, 5, SavedImage(Stripes(QImage::Format_Indexed8), "PNG")));
    seeds.add(QStringLiteral("stripes-8bpp.bmp"), Seed(0x05, 6, SavedImage(stripes, "BMP")));
    seeds.add(QStringLiteral("stripes-no-flips-colour-zero.dib"), Seed(0x93, 0xE3, SavedImage(stripes, "BMP")));
    seeds.add(QStringLiteral("ramp-8bpp.gif"),
              Seed(0x06, 4, GifImage(64, 64, [](int x, int y) { return (x + 8 * y) & 0xFF; })));
    seeds.add(QStringLiteral("ramp-4bpp.gif"), Seed(0x02, 4, GifImage(64, 64, [](int x, int y) { return (x ^ y) % 20; })));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const QString path = WriteScratchFile(QStringLiteral("input") + QLatin1String(kEndings[data[0] & 3]),
                                          data + 2, size - 2);
    FUZZ_REQUIRE(KindOfPath(path) == PathKind::Regular);

    const PictureRead read = ReadPictureFile(path);
    FUZZ_REQUIRE(read.ok() == PictureRefusalReason(read).isEmpty());
    if (!read.ok())
        return 0;
    const ImportPicture &picture = read.picture;
    FUZZ_REQUIRE(CheckPictureSize(picture.pixels.width(), picture.pixels.height()) == PictureSizeCheck::Ok);
    FUZZ_REQUIRE(picture.pixels.width() == read.size.width && picture.pixels.height() == read.size.height);
    FUZZ_REQUIRE(picture.numbers.isEmpty() || picture.isIndexed());
    CheckImport(picture, OptionsFrom(data));
    return 0;
}
