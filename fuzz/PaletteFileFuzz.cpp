// Opening a palette file from any bytes, as Open Palette does: the reader for the file's ending,
// the check of where it is placed and the message of a refusal. Built once per kind of file
// (PALETTE_KIND), with an ending the reader tells that kind by.
#include "FuzzSupport.h"

#include "palette/PaletteFile.h"
#include "palette/PaletteMessages.h"
#include "support/GifBytes.h"
#include "support/ImageBytes.h"
#include "support/PngBytes.h"

#include <QImage>

#include <cstdint>

using namespace testsupport;

namespace {

// PALETTE_KIND is a macro, so the kind is fixed when compiling and both switches below take the
// same one branch for the whole run.
constexpr PaletteKind kKind = PaletteKind::PALETTE_KIND;
// Far above what any reader needs (QFile's read buffer is 16 kB, a BMP info header at most 4 kB),
// and far below what a file could claim.
constexpr size_t kLargestAllocation = 64 * 1024;

// The ending depends on the size alone, so an input gets the same name each run. Console has two
// endings to cover: 32 bytes give .gbapal, 33 give .bin.
QString EndingFor(size_t size)
{
    switch (kKind) {
    case PaletteKind::Jasc:
        return QStringLiteral(".pal");
    case PaletteKind::Console:
        return size % 2 ? QStringLiteral(".bin") : QStringLiteral(".gbapal");
    case PaletteKind::Png:
        return QStringLiteral(".png");
    case PaletteKind::Bitmap:
        return QStringLiteral(".bmp");
    case PaletteKind::Gif:
        return QStringLiteral(".gif");
    case PaletteKind::Unknown:
        break;
    }
    return QStringLiteral(".txt");
}

QImage Indexed(int colours)
{
    QImage image(8, 8, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i, 255 - i, i / 2));
    image.setColorTable(table);
    // QImage leaves new pixels uninitialised; without the fill, the seeds' bytes could differ from
    // run to run.
    image.fill(0);
    return image;
}

} // namespace

void WriteSeeds(SeedWriter &seeds)
{
    switch (kKind) {
    case PaletteKind::Jasc: {
        QByteArray all = "JASC-PAL\r\n0100\r\n256\r\n";
        for (int i = 0; i < 256; ++i)
            all += QByteArray::number(i) + ' ' + QByteArray::number(255 - i) + " 7  \r\n";
        seeds.add(QStringLiteral("all.pal"), all);
        seeds.add(QStringLiteral("three.pal"), "JASC-PAL\n0100\n3\n1 2 3\n4 5 6\n7 8 9\n\n");
        // The header promises 4 colours, but only two follow, with an empty line between them.
        seeds.add(QStringLiteral("mismatch.pal"), "JASC-PAL\n0100\n4\n1 2 3\n\n4 5 6");
        // Numbers either side of 0 to 255, one that is no number, then a line a number short.
        seeds.add(QStringLiteral("bad.pal"), "JASC-PAL\n0100\n2\n-1 256 x\n1 2\n");
        break;
    }
    case PaletteKind::Console:
        seeds.add(QStringLiteral("two.gbapal"), Bytes({0xFF, 0x7F}));
        seeds.add(QStringLiteral("bank.gbapal"), QByteArray(32, '\x5A'));
        // 512 bytes are 256 two-byte colours, the longest Console file taken.
        seeds.add(QStringLiteral("all.gbapal"), QByteArray(512, '\xA5'));
        break;
    case PaletteKind::Png:
        seeds.add(QStringLiteral("indexed.png"), SavedImage(Indexed(16), "PNG"));
        seeds.add(QStringLiteral("depth2.png"),
                  PalettePng(2, 8, 8, {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}, [](int x, int) { return x; }));
        seeds.add(QStringLiteral("colours.png"), SavedImage(Indexed(16).convertToFormat(QImage::Format_RGB32), "PNG"));
        seeds.addFixtures(QStringLiteral("pngsuite"), {QStringLiteral("*3p*.png")});
        break;
    case PaletteKind::Bitmap:
        seeds.add(QStringLiteral("indexed.bmp"), SavedImage(Indexed(16), "BMP"));
        seeds.add(QStringLiteral("mono.bmp"), SavedImage(Indexed(2).convertToFormat(QImage::Format_Mono), "BMP"));
        seeds.add(QStringLiteral("colours.bmp"), SavedImage(Indexed(16).convertToFormat(QImage::Format_RGB32), "BMP"));
        break;
    case PaletteKind::Gif:
        seeds.add(QStringLiteral("global.gif"), LzwGif(8, 8, [](int x, int y) { return x + y; }, {.tableBits = 4}));
        seeds.add(QStringLiteral("local.gif"),
                  LzwGif(8, 8, [](int x, int) { return x; }, {.tableBits = 3, .localTable = true}));
        break;
    case PaletteKind::Unknown:
        break;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QString path = WriteScratchFile(QStringLiteral("input") + EndingFor(size), data, size);
    FUZZ_REQUIRE(PaletteKindFor(path) == kKind);
    // The bank comes from the file's own first byte, so a fixed signature fixes it too: a PNG
    // starts with 0x89, 137 % 16 = 9. An empty input has no byte to read and takes bank 0.
    const int bank = size > 0 ? data[0] % 16 : 0;

    PaletteRead read;
    {
        // The block ends the watch before ReadPalette below, whose QByteArray copy of the input
        // would otherwise count against the limit.
        const LargestAllocation watch;
        read = ReadPaletteFile(path, bank);
        FUZZ_REQUIRE(watch.bytes() <= kLargestAllocation);
    }
    if (read.ok()) {
        FUZZ_REQUIRE(!read.colours.isEmpty() && read.colours.size() <= 256);
        FUZZ_REQUIRE(PaletteFitsAt(int(read.colours.size()), bank));
        for (const QRgb colour : read.colours)
            FUZZ_REQUIRE(qAlpha(colour) == 255);
    } else {
        FUZZ_REQUIRE(!PaletteRefusalReason(read).isEmpty());
        // A refusal must not leave colours read before the fault.
        FUZZ_REQUIRE(read.colours.isEmpty());
    }
    // A Jasc refusal points at a line, counted from 1, except when the colours were read well and
    // only their placement failed. The other kinds have no lines and keep 0.
    if (kKind == PaletteKind::Jasc)
        FUZZ_REQUIRE(read.ok() || read.fault == PaletteFault::PastLastBank || read.line >= 1);
    else
        FUZZ_REQUIRE(read.line == 0);
    // Two bytes a colour, 1 to 256 colours: 34 bytes are taken, 33 and 514 refused. Placement
    // refusals are left out because they depend on the bank as well as the length.
    if (kKind == PaletteKind::Console && read.fault != PaletteFault::PastLastBank)
        FUZZ_REQUIRE(read.ok() == (size >= 2 && size <= 512 && size % 2 == 0));

    // Reading from memory gives what reading the file gave, before the placement check.
    const PaletteRead fromMemory =
        ReadPalette(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), kKind);
    if (read.fault != PaletteFault::PastLastBank) {
        FUZZ_REQUIRE(fromMemory.fault == read.fault);
        FUZZ_REQUIRE(fromMemory.line == read.line);
        FUZZ_REQUIRE(fromMemory.colours == read.colours);
    } else {
        // A placement refusal has emptied read.colours, so read.count is what still tells how many
        // colours the file held.
        FUZZ_REQUIRE(fromMemory.ok() && fromMemory.colours.size() == read.count);
    }
    return 0;
}
