// Palette files: every accepted form and every refusal with its line, written into small files.
#include "palette/PaletteFile.h"
#include "support/GifBytes.h"
#include "support/ImageBytes.h"
#include "support/PngBytes.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// A JASC-PAL file of the count given and these colour lines, lines ended by LF.
QByteArray Jasc(const QByteArray &count, const QList<QByteArray> &lines)
{
    QByteArray text = "JASC-PAL\n0100\n" + count + "\n";
    for (const QByteArray &line : lines)
        text += line + "\n";
    return text;
}

// count colour lines "i 255-i i/2".
QList<QByteArray> ColourLines(int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(QByteArray::number(i) + ' ' + QByteArray::number(255 - i) + ' ' + QByteArray::number(i / 2));
    return lines;
}

// The colour that line i of ColourLines must be read as, for i from 0 to 255. The two formulas
// have to change together.
QRgb LineColour(int i)
{
    return qRgb(i, 255 - i, i / 2);
}

// Console colours: value i * 0x0421 + (i & 1) * 0x8000, that is red, green and blue all i % 32, bit 15 set in
// every other one.
QByteArray Console(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        // For i = 33 this is 1 * 0x0421 + 0x8000 = 0x8421, stored below as 0x21, 0x84: low byte
        // first, two bytes a colour.
        const int v = (i % 32) * 0x0421 + (i & 1) * 0x8000;
        bytes += char(v & 0xFF);
        bytes += char(v >> 8);
    }
    return bytes;
}

// A picture whose colour table holds the given number of different entries. Up to 7 colours keep i
// * 40 within a byte.
QImage Indexed(int colours)
{
    QImage image(8, 8, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i * 40, 200 - i, 7));
    image.setColorTable(table);
    // All pixels use entry 0, so a reader that gathered colours from the pixels would find one
    // colour instead of the whole table.
    image.fill(0);
    return image;
}

// One file and what reading it must give. A refused case leaves colours at 0, which makes the test
// demand an empty list, and line stays 0 where the fault belongs to no text line.
struct Case {
    const char *name; // the file's name, whose ending picks its kind
    QByteArray bytes;
    PaletteFault fault;
    int line = 0;
    int colours = 0;  // accepted: how many
    // The bank the palette is to start at, 16 colours to a bank and 256 in all: 48 colours at bank
    // 13 end at 13 * 16 + 48 = 256 and fit, at bank 14 they would end at 272.
    int bank = 0;
};

TEST(PaletteFile, AcceptsItsFormsAndRefusesWithTheLine)
{
    QByteArray crlf = Jasc("3", ColourLines(3));
    crlf.replace("\n", "\r\n");
    QByteArray spaced = Jasc("3  ", ColourLines(3));
    // Runs after the count got its own two spaces, so the count line ends in five and the others
    // in three.
    spaced.replace("\n", "   \n");
    const QByteArray noLastEnd = Jasc("3", ColourLines(3)).chopped(1);
    // Lines empty or holding just spaces are accepted after the last colour, unlike the gap made
    // below.
    const QByteArray emptyAfter = Jasc("3", ColourLines(3)) + "\n   \r\n\n";
    const QByteArray wide = Jasc("2", {"  1    2  3", "4 " + QByteArray(1000, ' ') + "5 6"});
    QList<QByteArray> gapped = ColourLines(4);
    gapped.insert(2, "");

    const Case cases[] = {
        {"plain.pal", Jasc("3", ColourLines(3)), PaletteFault::None, 0, 3},
        {"crlf.pal", crlf, PaletteFault::None, 0, 3},
        {"spaces at line ends.pal", spaced, PaletteFault::None, 0, 3},
        {"no last line end.pal", noLastEnd, PaletteFault::None, 0, 3},
        {"empty lines after.pal", emptyAfter, PaletteFault::None, 0, 3},
        {"runs of spaces.pal", wide, PaletteFault::None, 0, 2},
        {"one.pal", Jasc("1", ColourLines(1)), PaletteFault::None, 0, 1},
        {"all.pal", Jasc("256", ColourLines(256)), PaletteFault::None, 0, 256},
        {"CAPS.PAL", Jasc("2", ColourLines(2)), PaletteFault::None, 0, 2},
        {"none.pal", Jasc("0", {}), PaletteFault::BadCount, 3},
        {"257.pal", Jasc("257", ColourLines(257)), PaletteFault::BadCount, 3},
        {"word count.pal", Jasc("many", ColourLines(2)), PaletteFault::BadCount, 3},
        {"no count.pal", "JASC-PAL\n0100\n", PaletteFault::BadCount, 3},
        {"empty.pal", "", PaletteFault::NotJascPal, 1},
        {"first line.pal", "JASC-PAL2\n0100\n1\n1 2 3\n", PaletteFault::NotJascPal, 1},
        {"lower case.pal", "jasc-pal\n0100\n1\n1 2 3\n", PaletteFault::NotJascPal, 1},
        {"second line.pal", "JASC-PAL\n0101\n1\n1 2 3\n", PaletteFault::UnknownVersion, 2},
        {"no second line.pal", "JASC-PAL", PaletteFault::UnknownVersion, 2},
        {"count above.pal", Jasc("4", ColourLines(3)), PaletteFault::CountMismatch, 3},
        {"count below.pal", Jasc("2", ColourLines(3)), PaletteFault::CountMismatch, 3},
        {"256 as value.pal", Jasc("3", {"1 2 3", "4 256 6", "7 8 9"}), PaletteFault::ValueOutOfRange, 5},
        {"minus one.pal", Jasc("2", {"1 2 3", "-1 5 6"}), PaletteFault::ValueOutOfRange, 5},
        {"word.pal", Jasc("2", {"1 2 3", "4 green 6"}), PaletteFault::NotANumber, 5},
        {"tab.pal", Jasc("1", {"1\t2 3"}), PaletteFault::NotANumber, 4},
        {"two numbers.pal", Jasc("2", {"1 2 3", "4 5"}), PaletteFault::NotThreeNumbers, 5},
        {"four numbers.pal", Jasc("2", {"1 2 3 4", "5 6 7"}), PaletteFault::NotThreeNumbers, 4},
        {"gap among colours.pal", Jasc("4", gapped), PaletteFault::NotThreeNumbers, 6},
        {"text after colours.pal", Jasc("1", {"1 2 3", "end"}), PaletteFault::NotANumber, 5},
        {"endless digits.pal", Jasc("1", {QByteArray(100, '1') + " 2 3"}), PaletteFault::NotThreeNumbers, 4},
        {"two bytes.gbapal", Console(1), PaletteFault::None, 0, 1},
        {"512 bytes.bin", Console(256), PaletteFault::None, 0, 256},
        {"empty.gbapal", "", PaletteFault::WrongLength},
        {"odd.bin", Console(2) + 'x', PaletteFault::WrongLength},
        {"514 bytes.gbapal", Console(257), PaletteFault::WrongLength},
        {"palette.png", SavedImage(Indexed(5), "PNG"), PaletteFault::None, 0, 5},
        {"palette.bmp", SavedImage(Indexed(5), "BMP"), PaletteFault::None, 0, 5},
        {"palette.gif", LzwGif(8, 8, [](int x, int) { return x; }, {.tableBits = 4}), PaletteFault::None, 0, 16},
        {"colours.png", SavedImage(Indexed(5).convertToFormat(QImage::Format_RGB32), "PNG"), PaletteFault::NoColourTable},
        {"colours.bmp", SavedImage(Indexed(5).convertToFormat(QImage::Format_RGB32), "BMP"), PaletteFault::NoColourTable},
        {"not a picture.png", "JASC-PAL\n", PaletteFault::NoColourTable},
        {"48 at bank 14.pal", Jasc("48", ColourLines(48)), PaletteFault::PastLastBank, 0, 0, 14},
        {"48 at bank 13.pal", Jasc("48", ColourLines(48)), PaletteFault::None, 0, 48, 13},
        {"1 at bank 15.gbapal", Console(1), PaletteFault::None, 0, 1, 15},
        {"17 at bank 15.gbapal", Console(17), PaletteFault::PastLastBank, 0, 0, 15},
        {"palette.txt", Jasc("1", ColourLines(1)), PaletteFault::UnknownEnding},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        // Names the case in any failure below, since all cases share these checks.
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Stops the test here, because a file that was not written would be judged as a reading
        // fault.
        ASSERT_TRUE(WriteFile(path, c.bytes));
        const PaletteRead read = ReadPaletteFile(path, c.bank);
        // These checks don't stop the loop, so one run shows all the cases that fail.
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.line, c.line);
        EXPECT_EQ(read.colours.size(), c.colours);
        for (const QRgb colour : read.colours)
            EXPECT_EQ(qAlpha(colour), 255);
    }
}

TEST(PaletteFile, ColoursAreReadAsWritten)
{
    // ReadPalette takes the bytes and the kind directly, so no file, ending or bank plays a part
    // here.
    const PaletteRead jasc = ReadPalette(Jasc("256", ColourLines(256)), PaletteKind::Jasc);
    // The size must hold before the loop indexes the list.
    ASSERT_EQ(jasc.colours.size(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(jasc.colours[i], LineColour(i)) << i;

    // 5 bits v show as v * 255 / 31, rounded down; bit 15 changes nothing.
    const PaletteRead console = ReadPalette(Console(64), PaletteKind::Console);
    ASSERT_EQ(console.colours.size(), 64);
    // For v = 5, 5 * 255 / 31 = 1275 / 31, which gives 41. The 64 colours run through this table
    // twice.
    const int expected[] = {0, 8, 16, 24, 32, 41, 49, 57, 65, 74, 82, 90, 98, 106, 115, 123,
                            131, 139, 148, 156, 164, 172, 180, 189, 197, 205, 213, 222, 230, 238, 246, 255};
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(console.colours[i], qRgb(expected[i % 32], expected[i % 32], expected[i % 32])) << i;
    // Console gives all three channels the same value, so swapped channels would go unseen there.
    // These are 0x001F, 0x03E0 and 0x7C00, each filling one channel: red in the lowest five bits,
    // then green, then blue.
    const PaletteRead channels = ReadPalette(Bytes({0x1F, 0x00, 0xE0, 0x03, 0x00, 0x7C}), PaletteKind::Console);
    EXPECT_EQ(channels.colours, (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}));

    // Compares the tables entry by entry, so order counts as well as number.
    EXPECT_EQ(ReadPalette(SavedImage(Indexed(3), "PNG"), PaletteKind::Png).colours, Indexed(3).colorTable());
    EXPECT_EQ(ReadPalette(SavedImage(Indexed(3), "BMP"), PaletteKind::Bitmap).colours, Indexed(3).colorTable());
}

TEST(PaletteFile, DetailsOfTheRefusals)
{
    // On a mismatch count holds what the file claims and found the colour lines it really has.
    const PaletteRead above = ReadPalette(Jasc("5", ColourLines(3)), PaletteKind::Jasc);
    EXPECT_EQ(above.count, 5);
    EXPECT_EQ(above.found, 3);
    EXPECT_FALSE(above.moreLines);
    // With too many lines, moreLines tells that colours go on after the claimed count.
    const PaletteRead below = ReadPalette(Jasc("2", ColourLines(3)), PaletteKind::Jasc);
    EXPECT_EQ(below.count, 2);
    EXPECT_TRUE(below.moreLines);
    // The length is in bytes, not colours: 300 colours of two bytes, past the 512 allowed.
    EXPECT_EQ(ReadPalette(Console(300), PaletteKind::Console).length, 600);
    EXPECT_EQ(ReadPalette(QByteArray(3, '\0'), PaletteKind::Console).length, 3);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("wide.pal"));
    ASSERT_TRUE(WriteFile(path, Jasc("48", ColourLines(48))));
    // The colours themselves are valid; the refusal comes from the bank, and count and bank must
    // both still be filled in to describe it.
    const PaletteRead placed = ReadPaletteFile(path, 14);
    EXPECT_EQ(placed.count, 48);
    EXPECT_EQ(placed.bank, 14);
}

TEST(PaletteFile, FilesThatCannotBeReadSaySo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder with an accepted ending gets past the choice of kind and exists on disk, yet can't
    // be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pal")));
    for (const QString &name : {QStringLiteral("missing.pal"), QStringLiteral("folder.pal")}) {
        const PaletteRead read = ReadPaletteFile(dir.filePath(name), 0);
        EXPECT_EQ(read.fault, PaletteFault::CannotRead) << name.toStdString();
        // The reason is checked for being there, not for its wording.
        EXPECT_FALSE(read.reason.isEmpty()) << name.toStdString();
    }
}

} // namespace
