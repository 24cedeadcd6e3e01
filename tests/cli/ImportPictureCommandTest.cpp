// orvel --import-picture run as a process with no display: what it prints, the files it writes read
// back as the editor reads them and drawn again from them, its refusals, its wrong uses, adding to
// its own tile set, and a write that fails part-way.
#include "palette/PaletteFile.h"
#include "tileset/TileSetFile.h"

#include "support/ImmutableFile.h"
#include "support/OrvelProcess.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace testsupport;

namespace {

// The first argument of each import below; the picture, tile set, map and palettes follow it in
// that order, and the options come last.
const QString kImport = QStringLiteral("--import-picture");

// Colour n of a set the console tells apart, with low bits that the console drops.
QRgb Colour(int n)
{
    // The kept bits are red n + 1, green 3n modulo 32 and blue 31 - n, so the colours used here, 0
    // to 16, differ in red alone. Colour(0) is (11, 5, 255), which keeps as 1, 0, 31; the 3 and
    // the 5 are below 8 and drop out.
    return qRgb(((n + 1) * 8) | 3, ((n * 3) % 32) * 8 | 5, (255 - 8 * n) & 0xFF);
}

constexpr QRgb kBackdrop = 0xFFFF00FF;

// The channels as the console keeps them, 5 bits each.
int FiveBits(QRgb colour)
{
    // Red lies in the low bits and alpha is left out: Colour(0) gives 1 | 0 << 5 | 31 << 10, which
    // is 0x7C01.
    return (qRed(colour) >> 3) | (qGreen(colour) >> 3) << 5 | (qBlue(colour) >> 3) << 10;
}

// 64 x 64 pixels: the backdrop in every other cell, and in the others one of four tiles, a line
// down column n and one across row n in colours 2n and 2n + 1, with n the cell's column modulo 4.
// The lower half shows them mirrored left to right. Backdrop first, then 8 colours.
QRgb StripesAt(int x, int y)
{
    const int cx = x / 8;
    const int cy = y / 8;
    if ((cx + cy) % 2 == 0)
        return kBackdrop;
    // The cells drawn are those where cx + cy is odd, so even rows hold n = 1 and 3 and odd rows n
    // = 0 and 2. Each of the four tiles thus occurs in both halves, once plain and once mirrored.
    const int n = cx % 4;
    // Reading the column from the right does the mirroring. For n = 1 the line is at x = 9 in cell
    // 1, 0 but at x = 14 in cell 1, 4.
    const int px = cy >= 4 ? 7 - x % 8 : x % 8;
    const int py = y % 8;
    // Tested before the row, so the pixel where the two lines cross takes the column's colour.
    if (px == n)
        return Colour(2 * n);
    if (py == n)
        return Colour(2 * n + 1);
    return kBackdrop;
}

QImage Drawn(int width, int height, const std::function<QRgb(int, int)> &colourAt)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}

QByteArray ReadAll(const QString &path)
{
    // A file that cannot be opened gives a text and not an empty array, so it cannot pass for an
    // empty file in a comparison.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The picture the written files draw: each cell's tile from the tile set's numbers, mirrored by
// its entry, each number looked up in the palette (in 4BPP at 16 x bank + number).
QImage DrawnFromFiles(const QImage &numbers, const QList<QRgb> &palette, const QByteArray &map, ColourMode mode,
                      int across, int down)
{
    QImage picture(across * 8, down * 8, QImage::Format_ARGB32);
    // The tile set has to be at least one tile, 8 pixels, wide: the tile number is divided by this
    // below.
    const int tilesPerRow = numbers.width() / 8;
    for (int cell = 0; cell < across * down; ++cell) {
        const bool wide = mode != ColourMode::Bpp8;
        // Wide entries are stored low byte first. The bytes 03 14 make 0x1403: tile 3, mirrored
        // left to right, bank 1. An 8BPP entry is one byte and is the tile number itself, with no
        // room for flips or a bank. The map must hold across x down entries.
        const int entry = wide ? uchar(map[2 * cell]) | uchar(map[2 * cell + 1]) << 8 : uchar(map[cell]);
        const int tile = wide ? entry & 0x3FF : entry;
        const bool h = wide && (entry & 0x400);
        const bool v = wide && (entry & 0x800);
        // Only 4BPP uses the top four bits; in 8BPP text mode the numbers reach the whole palette
        // without a bank.
        const int bank = mode == ColourMode::Bpp4 ? entry >> 12 : 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // A flip changes which pixel of the tile is read, not where it is drawn: with h
                // set, x = 0 takes the tile's column 7.
                const int tx = (tile % tilesPerRow) * 8 + (h ? 7 - x : x);
                const int ty = (tile / tilesPerRow) * 8 + (v ? 7 - y : y);
                const int number = numbers.pixelIndex(tx, ty) + 16 * bank;
                // A number past the end of the palette draws as 0. Neither the backdrop nor the
                // stripes' colours have all five-bit channels at 0, so such a pixel shows up as a
                // difference.
                picture.setPixel((cell % across) * 8 + x, (cell / across) * 8 + y, palette.value(number, 0));
            }
    }
    return picture;
}

::testing::AssertionResult SameAtFiveBits(const QImage &drawn, const QImage &picture)
{
    // Walks the size of picture, so drawn has to be at least as large. It stops at the first pixel
    // that differs and prints both colours in hex.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (FiveBits(drawn.pixel(x, y)) != FiveBits(picture.pixel(x, y)))
                return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " is " << std::hex
                                                     << drawn.pixel(x, y) << " for " << picture.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// Each test gets its own fixture, and with it a fresh directory that holds only stripes.png. The
// tests compare entries() before and after a run to see that no file was added or lost.
class ImportPictureCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(Drawn(64, 64, StripesAt).save(picture()));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString picture() const { return path("stripes.png"); }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed. Sorting by name makes two lists comparable.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

TEST_F(ImportPictureCommand, EachModeWritesFilesThatDrawThePictureAgain)
{
    // The summary is the whole of standard output. The 9 colours are the backdrop and the 8 of the
    // stripes. Without flips each stripe tile counts twice, plain and mirrored, so there are 2 x 4
    // + 1 = 9 tiles; 8BPP gives the same 9 because its entries cannot mirror.
    struct Case {
        const char *name;
        QStringList options;
        ColourMode mode;
        const char *summary;
    };
    // Mirrored tiles are one tile with flips: 4 stripes and the blank tile.
    const Case cases[] = {
        {"4bpp", {}, ColourMode::Bpp4, "5 tiles, 1 banks, 9 colours\n"},
        {"4bpp without flips", {"--no-flips"}, ColourMode::Bpp4, "9 tiles, 1 banks, 9 colours\n"},
        {"8bpp", {"--mode", "8bpp"}, ColourMode::Bpp8, "9 tiles, 9 colours\n"},
        {"8bpp-text", {"--mode", "8bpp-text", "--tileset-width", "4"}, ColourMode::Bpp8Text, "5 tiles, 9 colours\n"},
    };
    // Read back from the file, so that the comparison is with the same picture the process is
    // given.
    const QImage source(picture());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The names are the same in every pass, so from the second case on the command replaces
        // files that exist.
        const QString tiles = path("out_tiles.png");
        const QString map = path("out.raw");
        const QString pal = path("out.pal");
        const QString raw = path("out.gbapal");
        const ProcessRun run = RunOrvel(QStringList{kImport, picture(), tiles, map, pal, raw} + c.options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromLatin1(c.summary));
        EXPECT_EQ(run.err, QString());

        const TileSetRead read = ReadTileSetFile(tiles, c.mode);
        ASSERT_EQ(read.verdict, TileSetVerdict::Loaded);
        ASSERT_FALSE(read.colourNumbers.isNull()) << "the tile set is not indexed";
        // Without the option the sheet is 16 tiles, 128 pixels, wide. At a width of 4 the 5 tiles
        // run on to a second row, which also tests the row step in DrawnFromFiles.
        const int width = c.options.contains(QStringLiteral("--tileset-width")) ? 4 : 16;
        EXPECT_EQ(read.image.width(), width * 8);
        const PaletteRead jasc = ReadPaletteFile(pal, 0);
        const PaletteRead console = ReadPaletteFile(raw, 0);
        ASSERT_TRUE(jasc.ok());
        ASSERT_TRUE(console.ok());
        // The .gbapal keeps five bits a channel, so the two are equal only if the .pal holds
        // colours already cut down to those bits. This is why the drawing is compared with the
        // source at five bits.
        EXPECT_EQ(jasc.colours, console.colours);
        // In 4BPP the palette is filled up to a whole bank of 16; in the 8-bit modes it ends with
        // the last of the 9 colours.
        EXPECT_EQ(jasc.colours.size(), c.mode == ColourMode::Bpp4 ? 16 : 9);
        const QByteArray entries = ReadAll(map);
        // 8 x 8 cells take one byte each in 8BPP and two otherwise. It is an ASSERT because
        // DrawnFromFiles indexes the map without checking its length.
        ASSERT_EQ(entries.size(), c.mode == ColourMode::Bpp8 ? 64 : 128);
        EXPECT_TRUE(SameAtFiveBits(DrawnFromFiles(read.colourNumbers, jasc.colours, entries, c.mode, 8, 8), source));
    }
}

TEST_F(ImportPictureCommand, InScreenblocksTheMapIsStoredBlockByBlock)
{
    // 64 x 32 tiles: the stripes on the left half, the backdrop alone on the right.
    const QString wide = path("wide.png");
    ASSERT_TRUE(Drawn(512, 256, [](int x, int y) { return x < 256 ? StripesAt(x % 64, y % 64) : kBackdrop; }).save(wide));
    const QString rows = path("rows.raw");
    const QString blocks = path("blocks.raw");
    // Both runs read the same picture and write the same tile set and palette names; only the
    // map's name and the option differ.
    for (const auto &[map, more] : {std::pair{rows, QStringList{}}, std::pair{blocks, QStringList{"--screenblocks"}}}) {
        const ProcessRun run = RunOrvel(QStringList{kImport, wide, path("wide_tiles.png"), map, path("wide.pal")} + more);
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    const QByteArray byRows = ReadAll(rows);
    const QByteArray byBlocks = ReadAll(blocks);
    // 2048 entries of two bytes, 4096 bytes, and the block order must neither add nor drop one.
    ASSERT_EQ(byRows.size(), 64 * 32 * 2);
    ASSERT_EQ(byBlocks.size(), byRows.size());
    // The halves differ, so the two orders cannot give the same bytes: entry 32 is the first of
    // the right half by rows, but the start of row 1 of the left half by blocks. Without this
    // check, an option that did nothing would be reported only as mismatched rows below.
    EXPECT_NE(byBlocks, byRows);
    // Block b holds columns 32 b to 32 b + 31, row by row.
    for (int block = 0; block < 2; ++block)
        for (int row = 0; row < 32; ++row)
            EXPECT_EQ(byBlocks.mid((block * 32 * 32 + row * 32) * 2, 64), byRows.mid((row * 64 + block * 32) * 2, 64))
                << "block " << block << ", row " << row;
}

TEST_F(ImportPictureCommand, AddedToItsOwnTileSetItAddsNoTile)
{
    const ProcessRun first = RunOrvel({kImport, picture(), path("a_tiles.png"), path("a.raw"), path("a.pal")});
    ASSERT_TRUE(first.exited);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    // The second run starts from the first run's tile set and palette but writes under new names,
    // so both sets of files are there to compare.
    const ProcessRun again = RunOrvel({kImport, picture(), path("b_tiles.png"), path("b.raw"), path("b.pal"),
                                       "--add-to", path("a_tiles.png"), "--palette", path("a.pal")});
    ASSERT_TRUE(again.exited);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    // The count is of tiles added, not of tiles in the set: all 5 are found in it already. The
    // colours are still the 9 of the palette.
    EXPECT_EQ(again.out, QStringLiteral("0 tiles, 1 banks, 9 colours\n"));
    EXPECT_EQ(ReadTileSetFile(path("b_tiles.png"), ColourMode::Bpp4).colourNumbers,
              ReadTileSetFile(path("a_tiles.png"), ColourMode::Bpp4).colourNumbers);
    // Equal maps mean that each cell found the same tile number, flips and bank as in the first
    // run.
    EXPECT_EQ(ReadAll(path("b.raw")), ReadAll(path("a.raw")));
    EXPECT_EQ(ReadAll(path("b.pal")), ReadAll(path("a.pal")));

    // A tile set to add to that cannot be read is named, and nothing is written.
    const QStringList before = entries();
    const ProcessRun missing = RunOrvel({kImport, picture(), path("c_tiles.png"), path("c.raw"), path("c.pal"),
                                         "--add-to", path("gone.png")});
    ASSERT_TRUE(missing.exited);
    EXPECT_EQ(missing.status, 1);
    // Only the start is compared, up to the path; the reason that follows is left open.
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("orvel: tile set '%1': ").arg(path("gone.png"))))
        << missing.err.toStdString();
    EXPECT_EQ(entries(), before);
}

TEST_F(ImportPictureCommand, ARefusedPictureWritesNothingAndSaysWhy)
{
    const QString small = path("small.png");
    ASSERT_TRUE(Drawn(64, 60, StripesAt).save(small));
    // 17 colours in the first tile: 16 besides colour 0.
    const QString crowded = path("crowded.png");
    // x + 8y runs through 0 to 63 inside the tile, so its remainder by 17 takes all of 0 to 16.
    // The expected message counts 16 because one of the 17 is colour 0.
    ASSERT_TRUE(Drawn(64, 64, [](int x, int y) { return x < 8 && y < 8 ? Colour((x + 8 * y) % 17) : kBackdrop; })
                    .save(crowded));
    // An empty reason marks the last case, in which the map is to be written over the picture; its
    // message holds the path and is put together in the loop.
    struct Case {
        const char *name;
        QString picture;
        QStringList options;
        QString reason;
    };
    const Case cases[] = {
        {"missing", path("missing.png"), {}, "It is not a picture that can be read."},
        {"not a multiple of 8", small, {},
         "The picture is 64 x 60 pixels: its sides must be multiples of 8 and at least 64 pixels."},
        {"a tile of 17 colours", crowded, {}, "These tiles have more than 15 colours besides colour 0: 0, 0 (16 colours)."},
        {"colour numbers of a picture without", picture(), {"--keep-numbers"},
         "Its colour numbers cannot be kept: it is not an indexed picture."},
        {"the map over the picture", picture(), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = entries();
        const QString map = c.reason.isEmpty() ? c.picture : path("out.raw");
        const ProcessRun run = RunOrvel(QStringList{kImport, c.picture, path("out_tiles.png"), map, path("out.pal")}
                                        + c.options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, QString());
        const QString reason = c.reason.isEmpty()
            ? QStringLiteral("\"%1\" is the picture being imported: it cannot be written over.").arg(c.picture)
            : c.reason;
        // Both texts go into one arg() call, which fills the places in a single pass, so a percent
        // sign in the path is not taken for a place.
        EXPECT_EQ(run.err, QStringLiteral("orvel: Could not import \"%1\":\norvel: %2\n").arg(c.picture, reason));
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(ImportPictureCommand, WrongUsesEndWithTwoAndWriteNothing)
{
    const QString tiles = path("out_tiles.png");
    const QString map = path("out.raw");
    const QString pal = path("out.pal");
    // A complete and valid call; most cases add the one option that makes it wrong, so the refusal
    // can only come from that option.
    const QStringList files{kImport, picture(), tiles, map, pal};
    struct Case {
        const char *name;
        QStringList arguments;
        const char *saying;
    };
    // Some cases name files that do not exist, such as the tile set for --add-to. They must still
    // end with 2 and the message about the options, so the arguments have to be judged before any
    // file is read.
    const Case cases[] = {
        {"no palette", {kImport, picture(), tiles, map}, "--import-picture takes PICTURE TILESET.png MAP PALETTE..."},
        {"tile set not a PNG", {kImport, picture(), path("out.bmp"), map, pal}, "TILESET must end in .png"},
        {"palette of no known ending", {kImport, picture(), tiles, map, path("out.txt")}, "not '"},
        {"8bpp in screenblocks", files + QStringList{"--mode", "8bpp", "--screenblocks"}, "--screenblocks needs 16-bit"},
        {"colour zero of five digits", files + QStringList{"--colour-zero", "ff00f"}, "--colour-zero takes RRGGBB"},
        {"tile set width of 3", files + QStringList{"--tileset-width", "3"}, "--tileset-width takes 1, 2, 4"},
        {"palette without add-to", files + QStringList{"--palette", pal}, "--palette goes with --export-png"},
        {"add-to at a width", files + QStringList{"--add-to", tiles, "--tileset-width", "8"}, "cannot go with --add-to"},
        {"import option to the export", {"--export-png", tiles, map, path("o.png"), "--blank-first"},
         "--blank-first is an option of --import-picture."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessRun run = RunOrvel(c.arguments);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, QString());
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.saying))) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("Try 'orvel --help' for more information.\n")));
        // No pass may write anything, so the list stays at the one picture from SetUp and needs no
        // copy taken beforehand.
        EXPECT_EQ(entries(), QStringList{"stripes.png"});
    }
}

TEST_F(ImportPictureCommand, AFileThatCannotBeReplacedLeavesEveryFileAsItWas)
{
    const QString tiles = path("out_tiles.png");
    const QString map = path("out.raw");
    const QString pal = path("out.pal");
    for (const QString &file : {tiles, map, pal}) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Each file holds its own path, so a file put back under another's name would be noticed
        // as well as a lost one.
        old.write("old " + file.toUtf8());
    }
    const QStringList before = entries();
    // Being local, this ends with the test body, before the fixture removes its directory. The
    // path is set only after the map was made immutable; a skipped test leaves before that.
    ImmutableUntilEnd unlock;
    if (const QString why = SetImmutable(map, true); !why.isEmpty())
        GTEST_SKIP() << "cannot make a file immutable here: " << why.toStdString();
    unlock.path = map;

    // The immutable map stands between the tile set and the palette in the arguments, so the run
    // has files on both sides of the failure to keep as they were.
    const ProcessRun run = RunOrvel({kImport, picture(), tiles, map, pal});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("orvel: Could not replace \"%1\": ").arg(map))) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(QStringLiteral("The files already replaced were put back.\n")));
    // The system's reason in the middle varies, so the start and end are compared, and the count
    // of line ends shows that it is all one line.
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
    for (const QString &file : {tiles, map, pal})
        EXPECT_EQ(ReadAll(file), "old " + file.toUtf8());
    EXPECT_EQ(entries(), before);
}

} // namespace
