// Opening a tile set from any bytes, as the window does it: the path check, the header fields, both
// checks with their messages, and the decoding. Built once per kind of file (TILESET_KIND), each
// with the endings the open dialog offers for it.
#include "app/Messages.h"
#include "FuzzSupport.h"

#include "mapdata/RegularFile.h"
#include "support/ImageBytes.h"
#include "support/PngBytes.h"
#include "support/TileImages.h"
#include "tileset/TileSetFile.h"

#include <QImage>
#include <QtEndian>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>

using namespace testsupport;

namespace {

enum class Kind { Png, Bitmap, Gif };
constexpr Kind kKind = Kind::TILESET_KIND;

// ".bmp" and ".dib" read the same way; the length of the input picks one, so both are opened.
QString EndingFor(size_t size)
{
    switch (kKind) {
    case Kind::Png:
        return QStringLiteral(".png");
    case Kind::Bitmap:
        return size % 2 ? QStringLiteral(".dib") : QStringLiteral(".bmp");
    case Kind::Gif:
        return QStringLiteral(".gif");
    }
    return {};
}

// An 8 x 8 8-bit run-length bitmap: one run per row, each row a palette index of its own.
QByteArray Rle8Bitmap()
{
    QByteArray b = Bitmap24(8, 8, false, [](int, int) { return 0; }).left(54);
    PutLE(b, 10, 54 + 4 * 256, 4);
    PutLE(b, 28, 8, 2);
    PutLE(b, 30, 1, 4); // run-length, 8 bits
    PutLE(b, 46, 256, 4);
    for (int i = 0; i < 256; ++i)
        b += Bytes({i, 255 - i, i / 2, 0});
    for (int row = 0; row < 8; ++row)
        b += Bytes({8, row * 30, 0, 0});
    b += Bytes({0, 1});
    PutLE(b, 2, quint32(b.size()), 4);
    return b;
}

void SeedTileSets(SeedWriter &seeds)
{
    const QImage sheet = TileSheet(2, 1);
    const auto pattern = [](int x, int y) { return qRgb(x * 16, y * 30, (x ^ y) * 8); };
    switch (kKind) {
    case Kind::Png:
        seeds.addFixtures(QStringLiteral("pngsuite"), {QStringLiteral("*.png")});
        seeds.add(QStringLiteral("sheet.png"), SavedImage(sheet, "PNG"));
        seeds.add(QStringLiteral("indexed.png"), SavedImage(sheet.convertToFormat(QImage::Format_Indexed8), "PNG"));
        for (const char *type : {"tEXt", "zTXt", "iTXt", "sPLT", "sCAL", "pCAL", "eXIf"})
            seeds.add(QStringLiteral("claims-%1.png").arg(QLatin1String(type)), PngClaimingChunk(type));
        break;
    case Kind::Bitmap:
        seeds.add(QStringLiteral("sheet.bmp"), SavedImage(sheet, "BMP"));
        seeds.add(QStringLiteral("indexed.bmp"), SavedImage(sheet.convertToFormat(QImage::Format_Indexed8), "BMP"));
        seeds.add(QStringLiteral("mono.bmp"), SavedImage(sheet.convertToFormat(QImage::Format_Mono), "BMP"));
        seeds.add(QStringLiteral("topdown.bmp"), Bitmap24(16, 8, true, pattern));
        seeds.add(QStringLiteral("topdown-8x9.bmp"), Bitmap24(8, 9, true, pattern));
        seeds.add(QStringLiteral("bottomup-8x1.bmp"), Bitmap24(8, 1, false, pattern));
        seeds.add(QStringLiteral("rle8.bmp"), Rle8Bitmap());
        break;
    case Kind::Gif: {
        seeds.add(QStringLiteral("sheet.gif"), GifImage(16, 8, [](int x, int y) { return x + 16 * y; }));
        QByteArray huge = GifImage(8, 8, [](int x, int) { return x; });
        PutLE(huge, 6, 0xFFFF, 2);
        PutLE(huge, 8, 0xFFFF, 2);
        seeds.add(QStringLiteral("screen-65535.gif"), huge);
        break;
    }
    }
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    SeedTileSets(seeds);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QString path = WriteScratchFile(QStringLiteral("input") + EndingFor(size), data, size);
    FUZZ_REQUIRE(KindOfPath(path) == PathKind::Regular);

    const TileSetKind kind = TileSetKindFor(path);
    const TileSetSize header = ReadTileSetSize(path, kind);
    // Every mode, with the messages the window would show.
    for (const ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text}) {
        switch (CheckTileSetSize(header, mode)) {
        case TileSetCheck::BadSize:
            FUZZ_REQUIRE(!Messages::TileSetNotMultipleOfEight(header.width, header.height).text.isEmpty());
            break;
        case TileSetCheck::TooManyTiles:
            FUZZ_REQUIRE(!Messages::TileSetTooManyTiles(mode, header.tileCount()).text.isEmpty());
            break;
        case TileSetCheck::Ok:
            break;
        }
    }
    if (CheckTileSetSize(header, ColourMode::Bpp4) != TileSetCheck::Ok)
        return 0;

    const DecodedPicture decoded = DecodeTileSetPicture(path, kind, header);
    const QImage &image = decoded.picture;
    if (image.isNull()) {
        FUZZ_REQUIRE(decoded.numbers.isEmpty());
        return 0;
    }
    // Colour numbers, where there are any, lie beside every pixel and have a colour each.
    if (!decoded.numbers.isEmpty()) {
        FUZZ_REQUIRE(decoded.numbers.numbers.format() == QImage::Format_Indexed8);
        FUZZ_REQUIRE(decoded.numbers.numbers.size() == image.size());
        FUZZ_REQUIRE(decoded.numbers.numbers.colorCount() == 256);
        FUZZ_REQUIRE(!decoded.numbers.table.isEmpty() && decoded.numbers.table.size() <= 256);
    }
    // What the tile set view and the renderer rely on.
    FUZZ_REQUIRE(image.format() == QImage::Format_RGB32);
    FUZZ_REQUIRE(image.width() == std::llabs(header.width));
    FUZZ_REQUIRE(image.height() == std::llabs(header.height));
    FUZZ_REQUIRE(qint64(image.width()) * image.height() <= 1024 * 64);
    return 0;
}
