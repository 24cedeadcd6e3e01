// --export-png with palette files, run as a process with no display: the picture is the window's
// drawing in the console's colours and the reference worked out pixel by pixel, the palette map
// tints it, and a refused palette, a tile set without colour numbers or a bank past 15 writes
// nothing.
#include "mapview/MapRenderer.h"
#include "mapview/RealColourSources.h"
#include "palette/PaletteMapRenderer.h"
#include "palette/PaletteSet.h"
#include "palette/PaletteStrip.h"
#include "tileset/TileSetFile.h"

#include "support/ConsoleColours.h"
#include "support/ImageBytes.h"
#include "support/OrvelProcess.h"
#include "support/TileImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// 32 tiles, numbered 0 to 31. Map() also uses 32, the first number past the sheet.
constexpr int kSheetColumns = 8;
constexpr int kSheetRows = 4;

QByteArray AsBytes(const ByteBuffer &buffer)
{
    // The length is passed because map entries contain zero bytes, which would otherwise end the
    // copy early.
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which cannot equal the 1200 bytes of the map it
    // is compared with.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tests write palettes and maps into the directory, run the export through exportMap, and
// compare out.png with windowDrawing, which calls the renderer in this process, or with
// ConsoleMap. SetUp has to save tiles.png first, since both the process and windowDrawing read it.
class PaletteExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept in memory as well as saved: ConsoleMap works from this image, while the process and
        // windowDrawing read the file.
        numbers = TileNumbers(kSheetColumns, kSheetRows, true);
        ASSERT_TRUE(numbers.save(tileSetPath(), "PNG"));
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString tileSetPath() const { return path(QStringLiteral("tiles.png")); }
    QString output() const { return path(QStringLiteral("out.png")); }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        // EXPECT and not ASSERT, as a function that returns a value cannot use ASSERT. The path
        // comes back so that a call can stand inside a list of arguments.
        EXPECT_TRUE(WriteFile(path(name), bytes));
        return path(name);
    }

    // 30 x 20 entries of every tile (and the count itself, which has no picture), mirroring and
    // bank; or in banks 13 and 14 alone.
    static ByteBuffer Map(ColourMode mode, bool titleScreen = false)
    {
        ByteBuffer map;
        for (int n = 0; n < 30 * 20; ++n) {
            // 5 and 33 have no common factor, so any 33 entries in a row use each number from 0 to
            // 32 once.
            const int tile = (n * 5) % (kSheetColumns * kSheetRows + 1);
            if (!HasSixteenBitEntries(mode)) {
                map.push_back(std::uint8_t(tile));
                continue;
            }
            // 3n modulo 16 goes through all 16 banks. On the title screen four entries of bank 13
            // alternate with three of bank 14.
            const int bank = titleScreen ? (n % 7 < 4 ? 13 : 14) : (n * 3) % 16;
            // n modulo 4 fills the two flip bits, so each combination of flips occurs. Entry 7 has
            // tile 35 % 33 = 2, both flips (0xC00) and bank 21 % 16 = 5, which makes 0x5C02.
            const unsigned value = unsigned(tile) | unsigned(n % 4) << 10 | unsigned(bank) << 12;
            // Low byte first: 0x5C02 is stored as 02 5C.
            map.push_back(std::uint8_t(value & 0xFF));
            map.push_back(std::uint8_t(value >> 8));
        }
        return map;
    }

    // The map view the window draws with these colours placed and Real Colours ticked.
    QImage windowDrawing(const ByteBuffer &map, ColourMode mode, const QList<BankColours> &placed)
    {
        // Reads the same file as the process does, in the same mode, so both drawings start from
        // the same tiles and colour numbers.
        const TileSetRead read = ReadTileSetFile(tileSetPath(), mode);
        EXPECT_EQ(read.verdict, TileSetVerdict::Loaded);
        const TileSet tiles = TileSet::FromPicture(read.image, read.colourNumbers, read.colourTable);
        PaletteSet set;
        // The files are placed in the order of the list, the same order in which the options name
        // them.
        for (const BankColours &file : placed)
            set.place({QStringLiteral("p"), file.bank, file.colours});
        RealColourSources sources;
        // The sources combine the tile set with the placed colours for one mode, so this has to
        // come before the rendering.
        sources.setSource(tiles, set.colours(), mode);
        QImage view(30 * 8, 20 * 8, QImage::Format_RGB32);
        // Filled before drawing, because a new QImage holds undefined pixels and the entries of
        // tile 32 have no picture to cover them.
        view.fill(kMapViewBackground);
        ByteBuffer bytes = map;
        RenderMapImage(view, bytes, mode, tiles, kMapViewBackground, {}, &sources);
        return view;
    }

    ProcessRun exportMap(const QString &mapPath, const QStringList &options)
    {
        // The tests share one output name. Without this a picture from an earlier run could pass
        // for the new one, and the check that a refused run writes nothing would fail.
        QFile::remove(output());
        return RunOrvel(QStringList{QStringLiteral("--export-png"), tileSetPath(), mapPath, output()} + options);
    }

    QTemporaryDir dir;
    QImage numbers;
};

TEST_F(PaletteExport, IsTheWindowsDrawingInTheConsolesColours)
{
    // 16 colours fill bank 13 exactly, as numbers 208 to 223. The 40 placed at bank 4 run from 64
    // to 103, through banks 4 and 5 and half of bank 6, so a file may cover more than one bank.
    const QList<QRgb> bg = SeededColours(16, 1);
    const QList<QRgb> wide = SeededColours(40, 2);
    const QString bgPath = write(QStringLiteral("bg.pal"), JascPalFile(bg));
    const QString widePath = write(QStringLiteral("wide.pal"), JascPalFile(wide));
    const QList<BankColours> placed = {{13, bg}, {4, wide}};
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8, ColourMode::Bpp8Text}) {
        const char *modeName = mode == ColourMode::Bpp4 ? "4bpp" : mode == ColourMode::Bpp8 ? "8bpp" : "8bpp-text";
        SCOPED_TRACE(modeName);
        const ByteBuffer map = Map(mode);
        const QString mapPath = write(QStringLiteral("level.raw"), AsBytes(map));
        // One palette is given as two arguments and the other with an equals sign, so both
        // spellings are tested in each mode.
        const ProcessRun run = exportMap(mapPath, {QStringLiteral("--mode"), QString::fromLatin1(modeName),
                                                   QStringLiteral("--size"), QStringLiteral("30x20"),
                                                   QStringLiteral("--palette"), bgPath + QStringLiteral(":13"),
                                                   QStringLiteral("--palette=") + widePath + QStringLiteral(":4")});
        ASSERT_TRUE(run.exited);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        // Converted to the format of the two drawings, since images of different formats do not
        // compare as equal.
        const QImage written = QImage(output()).convertToFormat(QImage::Format_RGB32);
        // Two separate checks: this one ties the export to the renderer, and the next to colours
        // worked out without it, so an error that the export and the renderer share would still be
        // found.
        EXPECT_EQ(written, windowDrawing(map, mode, placed));
        EXPECT_EQ(written, ConsoleMap(numbers, map, 30, 20, mode, placed, kMapViewBackground));
    }

    // The palette map tints the map as it is drawn in the palettes' colours.
    const ByteBuffer map = Map(ColourMode::Bpp4);
    const QString mapPath = write(QStringLiteral("level.raw"), AsBytes(map));
    // No --mode is given here, so the result also shows that 4BPP is the default.
    const ProcessRun run = exportMap(mapPath, {QStringLiteral("--palette"), bgPath + QStringLiteral(":13"),
                                               QStringLiteral("--palette-map"), QStringLiteral("--opacity"),
                                               QStringLiteral("155"), QStringLiteral("--size=30x20")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QImage tinted(30 * 8, 20 * 8, QImage::Format_RGB32);
    tinted.fill(kMapViewBackground);
    // The map is drawn in the palette's colours first and that drawing is then tinted. The last
    // argument is the same 155 that --opacity was given.
    RenderPaletteMapImage(tinted, windowDrawing(map, ColourMode::Bpp4, {{13, bg}}), map, ColourMode::Bpp4,
                          PaletteStripImage(), 155);
    EXPECT_EQ(QImage(output()).convertToFormat(QImage::Format_RGB32), tinted);
}

// A title screen in banks 13 and 14, its palettes a JASC-PAL file and the console's own colours.
TEST_F(PaletteExport, ATitleScreenInBanks13And14IsTheReference)
{
    const ByteBuffer screen = Map(ColourMode::Bpp4, true);
    const QString mapPath = write(QStringLiteral("title.raw"), AsBytes(screen));
    const QList<QRgb> bg = SeededColours(16, 4);
    // Six colours of five bits a channel, 0 to 31. Placed at bank 14 they take numbers 224 to 229
    // and leave the other ten of the bank unfilled.
    const QList<FiveBits> logo = {{0, 0, 0}, {31, 31, 31}, {31, 16, 0}, {10, 20, 30}, {3, 6, 9}, {30, 0, 15}};
    QList<QRgb> logoColours;
    // The file is written from the five-bit values, while the reference needs them as QRgb.
    for (const FiveBits &c : logo)
        logoColours << FromFiveBits(c);
    const QString bgPath = write(QStringLiteral("title_bg.pal"), JascPalFile(bg));
    const QString logoPath = write(QStringLiteral("title_logo.gbapal"), ConsolePalFile(logo));
    const ProcessRun run = exportMap(mapPath, {QStringLiteral("--size=30x20"), QStringLiteral("--palette"),
                                               bgPath + QStringLiteral(":13"), QStringLiteral("--palette"),
                                               logoPath + QStringLiteral(":14")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(output()).convertToFormat(QImage::Format_RGB32),
              ConsoleMap(numbers, screen, 30, 20, ColourMode::Bpp4, {{13, bg}, {14, logoColours}}, kMapViewBackground));
    EXPECT_EQ(ReadAll(mapPath), AsBytes(screen)) << "the map file itself is only read";
}

TEST_F(PaletteExport, ArgumentsNameTheFileAndTheBankAndRefusalsWriteNothing)
{
    const QString mapPath = write(QStringLiteral("level.raw"), AsBytes(Map(ColourMode::Bpp4)));
    const QList<QRgb> colours = SeededColours(16, 5);
    // A file whose name has a colon of its own, and one whose name ends in one.
    const QString colonName = write(QStringLiteral("title:v2.pal"), JascPalFile(colours));
    // The bank is what follows the last colon, and only when something follows it: "title:v2.pal"
    // is a whole name, and "title:v2.pal:3" is that name at bank 3.
    const QString trailing = write(QStringLiteral("odd.pal:"), JascPalFile(colours));
    const QString plain = write(QStringLiteral("plain.pal"), JascPalFile(colours));
    // Announces 2 colours but has only one colour line.
    const QString broken = write(QStringLiteral("broken.pal"), "JASC-PAL\n0100\n2\n1 2 3\n");
    // Written empty just to get its path; the tile sheet is saved over it next.
    const QString ownColours = write(QStringLiteral("own.png"), QByteArray());
    ASSERT_TRUE(TileSheet(kSheetColumns, kSheetRows).save(ownColours, "PNG"));

    // An empty error means that the text is not compared, only the status and the number of lines.
    // In the last case 32 colours at bank 15 would be numbers 240 to 271, past the 256 of a
    // palette. The broken file comes after a good one, so a refusal of any palette has to stop the
    // whole export.
    const struct {
        const char *situation;
        QStringList options;
        int status;
        int bank; // where the colours were placed, for a picture written
        QString error;
    } cases[] = {
        {"a bank after the name", {QStringLiteral("--palette"), plain + QStringLiteral(":9")}, 0, 9, {}},
        {"no bank: bank 0", {QStringLiteral("--palette"), plain}, 0, 0, {}},
        {"a colon in the name", {QStringLiteral("--palette"), colonName}, 0, 0, {}},
        {"a colon in the name and a bank", {QStringLiteral("--palette"), colonName + QStringLiteral(":3")}, 0, 3, {}},
        // Taken whole, as a name ending in no palette ending.
        {"a name ending in a colon", {QStringLiteral("--palette"), trailing}, 1, 0,
         QStringLiteral("orvel: palette '%1': Palette files end in .pal, .gbapal, .bin, .png, .bmp or .gif.\n")
             .arg(QDir::toNativeSeparators(trailing))},
        {"bank 16", {QStringLiteral("--palette"), plain + QStringLiteral(":16")}, 2, 0,
         QStringLiteral("orvel: --palette places a file at bank 0 to 15, not '16'.\n"
                        "Try 'orvel --help' for more information.\n")},
        {"a refused palette after a good one",
         {QStringLiteral("--palette"), plain, QStringLiteral("--palette"), broken + QStringLiteral(":2")}, 1, 0,
         QStringLiteral("orvel: palette '%1': Line 3 gives 2 colours, but only 1 colour line follows it.\n")
             .arg(QDir::toNativeSeparators(broken))},
        {"colours past bank 15", {QStringLiteral("--palette"), plain + QStringLiteral(":15"), QStringLiteral("--palette"),
                                  write(QStringLiteral("two.pal"), JascPalFile(SeededColours(32, 1))) + QStringLiteral(":15")},
         1, 0, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.situation);
        const ProcessRun run = exportMap(mapPath, QStringList{QStringLiteral("--size=30x20")} + c.options);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        if (c.status != 0) {
            // exportMap removed the file before the run, so if it exists now this run wrote it.
            EXPECT_FALSE(QFile::exists(output())) << "nothing is written";
            if (!c.error.isEmpty()) {
                EXPECT_EQ(run.err, c.error);
            }
            // A refused file gives one line; a wrong argument gives two, the message and the hint
            // to try --help.
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), c.status == 1 ? 1 : 2) << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(QImage(output()).convertToFormat(QImage::Format_RGB32),
                  windowDrawing(Map(ColourMode::Bpp4), ColourMode::Bpp4, {{c.bank, colours}}));
    }

    // A tile set without colour numbers cannot be drawn in a palette's colours; without one it is
    // exported in its own, as before.
    const QString tilesOfTheirOwn = QStringLiteral("--export-png");
    // Run directly, because exportMap always passes tiles.png. Despite its name, tilesOfTheirOwn
    // holds the --export-png option.
    ProcessRun run = RunOrvel({tilesOfTheirOwn, ownColours, mapPath, output(), QStringLiteral("--palette"), plain});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("orvel: tile set '%1': The TileSet has no colour numbers: only a PNG, BMP or "
                                      "GIF with a colour table, or tile data, can be drawn in a palette's colours.\n")
                           .arg(QDir::toNativeSeparators(ownColours)));
    // Nothing is left over from the cases above: the last of them was refused, after exportMap had
    // removed the output.
    EXPECT_FALSE(QFile::exists(output()));
    // The same call without the palette has to succeed, which shows that the refusal came from the
    // palette and not from the tile set.
    run = RunOrvel({tilesOfTheirOwn, ownColours, mapPath, output()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

} // namespace
