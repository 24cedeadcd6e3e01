// Parsing the arguments: what each valid use gives, why each wrong use is refused, and which
// arguments are decided to need no window.
#include "cli/CommandLine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the list that ParseCommandLine and RunsWithoutWindow take, with a program name in front
// of the words. Args({}) is therefore a list of one element, not an empty list, and stands for a
// start without arguments.
QStringList Args(std::initializer_list<const char *> words)
{
    // This element takes the place argv[0] has in a real start. The expected records never mention
    // it, so a parser that took it for a file would fail even the "no arguments" case.
    QStringList list{QStringLiteral("orvel")};
    for (const char *w : words)
        list << QString::fromUtf8(w);
    return list;
}

// One accepted command line and the record it must give. The record is whole, but the loop that
// uses it compares a fixed choice of fields and leaves out the palettes and the import fields. A
// field added to CommandLine stays unchecked here until the loop gets a line for it.
struct ValidUse {
    const char *name;
    QStringList arguments;
    CommandLine expected;
};

// Makes an expected record from a default CommandLine, setting just the command and the three
// paths. What a test does not change afterwards keeps the default of the struct, so these cases
// check that an option left out leaves its field alone, not what number or mode that default is.
CommandLine Request(CommandKind command, const char *tileSet, const char *map, const char *output)
{
    CommandLine r;
    r.command = command;
    r.tileSetPath = QString::fromUtf8(tileSet);
    r.mapPath = QString::fromUtf8(map);
    r.outputPath = QString::fromUtf8(output);
    return r;
}

// The expected records are prepared first because the table copies them: a change made to one of
// them after the table is built would not reach its case.
TEST(CommandLine, ValidUsesFillTheRecord)
{
    using K = CommandKind;
    // Expected from "--size=30x20" and "--mode 8BPP": the number before the x becomes the first
    // member of MapSize, and the mode is recognised in capitals too. The arguments mix options and
    // files, with the command last, so the order t.png, m.raw, o.png must survive once the options
    // are taken out.
    auto exported8 = Request(K::ExportPng, "t.png", "m.raw", "o.png");
    exported8.size = MapSize{30, 20};
    exported8.mode = ColourMode::Bpp8;
    auto paletteMap = Request(K::ExportPng, "t.png", "m.raw", "o.png");
    paletteMap.paletteMap = true;
    // 205 is the highest opacity the parser accepts, as the test of the opacity steps below shows.
    paletteMap.opacity = 205;
    auto blocks = Request(K::ExportPng, "t.png", "m.raw", "o.png");
    blocks.screenblocks = true;
    auto text = Request(K::ExportPng, "t.png", "m.raw", "o.png");
    text.mode = ColourMode::Bpp8Text;
    // The check for the .png ending ignores case, yet the path must come out as typed, since a
    // file system may tell O.PNG from o.png.
    auto capitalPng = Request(K::ExportPng, "t.png", "m.raw", "O.PNG");
    auto editor8 = Request(K::StartEditor, "t.png", "m.raw", "");
    editor8.mode = ColourMode::Bpp8;
    // The arguments of this case name the map "m" before "t.gif". The record still has the .gif as
    // tile set, because the editor sorts its files by ending and not by position.
    auto editorAtSize = Request(K::StartEditor, "t.gif", "m", "");
    editorAtSize.size = MapSize{64, 32};
    editorAtSize.screenblocks = true;
    editorAtSize.mode = ColourMode::Bpp8Text;
    auto modeOnly = Request(K::StartEditor, "", "", "");
    modeOnly.mode = ColourMode::Bpp8;
    auto sizes8 = Request(K::ListSizes, "", "m.raw", "");
    auto sizesText = Request(K::ListSizes, "", "m.raw", "");
    sizesText.mode = ColourMode::Bpp8Text;
    sizes8.mode = ColourMode::Bpp8;
    auto convert8 = Request(K::ConvertMap, "", "a.png", "b.lz");
    convert8.mode = ColourMode::Bpp8;

    // For the editor the ending decides: t.BMP and t.4bpp.lz are tile sets, while m.raw, m.bin and
    // m.rmp are maps, in either order. The other commands go by position: "--convert-map a.png
    // b.lz" takes a.png as its map in spite of the ending. After a bare "--" a word with dashes is
    // a file, so "--t.png" becomes the tile set. "-hv" is read as two short options, and help wins
    // over version.
    const ValidUse cases[] = {
        {"no arguments", Args({}), Request(K::StartEditor, "", "", "")},
        {"tile set only", Args({"t.png"}), Request(K::StartEditor, "t.png", "", "")},
        {"tile set and map", Args({"t.png", "m.rmp"}), Request(K::StartEditor, "t.png", "m.rmp", "")},
        {"map and tile set", Args({"m.rmp", "t.png"}), Request(K::StartEditor, "t.png", "m.rmp", "")},
        {"map and tile data", Args({"m.raw", "t.4bpp.lz"}), Request(K::StartEditor, "t.4bpp.lz", "m.raw", "")},
        {"map alone", Args({"m.raw"}), Request(K::StartEditor, "", "m.raw", "")},
        {"tile set told by its ending in any case", Args({"m.bin", "t.BMP"}), Request(K::StartEditor, "t.BMP", "m.bin", "")},
        {"editor in 8bpp", Args({"m.raw", "--mode", "8bpp", "t.png"}), editor8},
        {"editor at a size, in screenblocks", Args({"--size=64x32", "m", "--screenblocks", "t.gif",
                                                    "--mode", "8bpp-text"}),
         editorAtSize},
        {"editor in a mode without files", Args({"--mode=8bpp"}), modeOnly},
        {"a file named like an option", Args({"--", "--t.png"}),
         Request(K::StartEditor, "--t.png", "", "")},
        {"export with defaults", Args({"--export-png", "t.png", "m.raw", "o.png"}),
         Request(K::ExportPng, "t.png", "m.raw", "o.png")},
        {"export 8bpp at a size", Args({"t.png", "--mode", "8BPP", "m.raw", "--size=30x20", "o.png",
                                        "--export-png"}),
         exported8},
        {"palette map", Args({"--export-png", "t.png", "m.raw", "o.png", "--palette-map",
                              "--opacity", "205"}),
         paletteMap},
        {"export of screenblocks", Args({"--export-png", "t.png", "m.raw", "o.png", "--screenblocks"}), blocks},
        {"export of 8bpp-text", Args({"--export-png", "t.png", "m.raw", "o.png", "--mode=8BPP-Text"}), text},
        {"export to a capital .PNG", Args({"--export-png", "t.png", "m.raw", "O.PNG"}), capitalPng},
        {"sizes", Args({"--sizes", "m.raw", "--mode", "8bpp"}), sizes8},
        {"sizes of 8bpp-text", Args({"--sizes", "m.raw", "--mode", "8bpp-text"}), sizesText},
        {"import", Args({"--import-rmp", "a.rmp", "b.raw"}), Request(K::ImportRmp, "", "a.rmp", "b.raw")},
        {"convert", Args({"--convert-map", "a.bin.lz", "b.bin"}), Request(K::ConvertMap, "", "a.bin.lz", "b.bin")},
        {"convert 8bpp", Args({"a.png", "--mode", "8bpp", "b.lz", "--convert-map"}), convert8},
        {"help", Args({"--help"}), Request(K::ShowHelp, "", "", "")},
        {"help and version compacted", Args({"-hv"}), Request(K::ShowHelp, "", "", "")},
        {"version", Args({"-v"}), Request(K::ShowVersion, "", "", "")},
    };
    for (const ValidUse &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineParse parsed = ParseCommandLine(c.arguments);
        // A refused case ends the whole test here, since the record of a failed parse is not worth
        // comparing. The cases after it are then not run, so one failure may hide others.
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        const CommandLine &r = parsed.request;
        EXPECT_EQ(r.command, c.expected.command);
        EXPECT_EQ(r.tileSetPath, c.expected.tileSetPath);
        EXPECT_EQ(r.mapPath, c.expected.mapPath);
        EXPECT_EQ(r.outputPath, c.expected.outputPath);
        EXPECT_EQ(r.size.has_value(), c.expected.size.has_value());
        // The line before has already reported a size that is present on one side only. The values
        // are compared only when both exist, because dereferencing an empty optional is undefined.
        if (r.size && c.expected.size) {
            EXPECT_EQ(*r.size, *c.expected.size);
        }
        EXPECT_EQ(r.mode, c.expected.mode);
        EXPECT_EQ(r.screenblocks, c.expected.screenblocks);
        EXPECT_EQ(r.paletteMap, c.expected.paletteMap);
        EXPECT_EQ(r.opacity, c.expected.opacity);
    }
}

// Digits alone after the last colon are the bank; anything else leaves the argument whole, so
// that names with colons of their own stay as they are.
TEST(CommandLine, PaletteArgumentsNameAFileAndABank)
{
    // Traced by the last colon: "a:b:3" splits into "a:b" and bank 3, and "007" is read as decimal
    // 7. In "C:\art\title.pal" the text after the last colon is "\art\title.pal", which is not
    // digits, so the drive letter is not cut off and the bank is 0. A sign, a space or a trailing
    // letter also keeps the argument whole. ":3" parses with nothing as its path, so code that
    // opens palettes must expect that.
    const struct {
        const char *argument;
        const char *path;
        int bank;
    } cases[] = {
        {"title.pal", "title.pal", 0},
        {"title.pal:0", "title.pal", 0},
        {"title.pal:14", "title.pal", 14},
        {"title.pal:15", "title.pal", 15},
        {"title.pal:007", "title.pal", 7},
        {"C:\\art\\title.pal", "C:\\art\\title.pal", 0},
        {"C:\\art\\title.pal:13", "C:\\art\\title.pal", 13},
        {"a:b:3", "a:b", 3},
        {"title:v2.pal", "title:v2.pal", 0},
        {"title.pal:", "title.pal:", 0},
        {"title.pal:+3", "title.pal:+3", 0},
        {"title.pal:3x", "title.pal:3x", 0},
        {"title.pal: 3", "title.pal: 3", 0},
        {"title.pal:-1", "title.pal:-1", 0},
        {":3", "", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        const CommandLineParse parsed =
            ParseCommandLine(Args({"--export-png", "t.png", "m.raw", "o.png", "--palette", c.argument}));
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        // Comparing the whole list also checks that one --palette gives exactly one entry.
        EXPECT_EQ(parsed.request.palettes,
                  (QList<PaletteArgument>{{QString::fromUtf8(c.path), c.bank}}));
    }

    // Given again and again, they are placed in the order given.
    const CommandLineParse several = ParseCommandLine(
        Args({"--palette", "bg.pal:13", "--export-png", "t.png", "m.raw", "o.png", "--palette=mon.bin:14",
              "--palette-map", "--palette", "extra.png"}));
    ASSERT_TRUE(several.ok()) << several.error.toStdString();
    // The three options stand before, between and after the other arguments and use both the
    // "--palette x" and the "--palette=x" form. Order matters to whoever applies the list, so it
    // must be kept as typed and not sorted by bank. The last one names no bank and gets 0.
    EXPECT_EQ(several.request.palettes,
              (QList<PaletteArgument>{{QStringLiteral("bg.pal"), 13}, {QStringLiteral("mon.bin"), 14},
                                      {QStringLiteral("extra.png"), 0}}));
    // "--palette-map" begins with the name of the other option and stands right after one of its
    // values. It must be read as the switch it is, and not add a fourth entry to the list.
    EXPECT_TRUE(several.request.paletteMap);
    EXPECT_TRUE(ParseCommandLine(Args({"--export-png", "t.png", "m.raw", "o.png"})).request.palettes.isEmpty());

    // Digits that are out of range are an error and do not fall back to being part of the file
    // name: "title.pal:16" is refused, while "title.pal:-1" above is accepted as a name.
    // 99999999999 does not fit a 32-bit int, so an overflow must be refused as well, and the
    // message quotes the digits as typed.
    const std::pair<QStringList, const char *> wrong[] = {
        {Args({"--export-png", "t", "m", "o.png", "--palette", "title.pal:16"}), "bank 0 to 15, not '16'"},
        {Args({"--export-png", "t", "m", "o.png", "--palette", "a.pal:2", "--palette", "b.pal:99999999999"}),
         "not '99999999999'"},
        {Args({"--export-png", "t", "m", "o.png", "--palette"}), "Missing value after '--palette'"},
        {Args({"--sizes", "m", "--palette", "a.pal"}), "--palette goes with --export-png, and with --add-to of --import-picture"},
        {Args({"t.png", "--palette", "a.pal"}), "--palette goes with --export-png, and with --add-to of --import-picture"},
    };
    // The second member is a fragment that the message must contain. Text around it may be
    // reworded freely, but a change inside it has to be made here too.
    for (const auto &[arguments, because] : wrong) {
        const CommandLineParse parsed = ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.ok()) << arguments.join(' ').toStdString();
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(because))) << parsed.error.toStdString();
        // Said without a display, as every wrong use is.
        EXPECT_TRUE(RunsWithoutWindow(arguments)) << arguments.join(' ').toStdString();
    }
}

// Tries each whole number from 0 to 260, so both ends of the range and the gaps between the steps
// are covered, as well as values above 255.
TEST(CommandLine, OpacityTakesEveryStepOfTheBarAndNothingElse)
{
    for (int value = 0; value <= 260; ++value) {
        // The result is stored as a value, not bound to a reference, because << returns a
        // reference to the temporary list, which is gone at the end of the statement.
        const QStringList arguments = Args({"--export-png", "t", "m", "o.png", "--palette-map"})
                                      << QStringLiteral("--opacity") << QString::number(value);
        const CommandLineParse parsed = ParseCommandLine(arguments);
        // The accepted values are 75, 85, 95 and so on up to 205, fourteen in all. 80 lies in the
        // range but leaves 0 when divided by 10, and 65 and 215 leave 5 but lie outside, so both
        // conditions are needed.
        const bool onTheBar = value >= 75 && value <= 205 && value % 10 == 5;
        EXPECT_EQ(parsed.ok(), onTheBar) << value;
        if (onTheBar) {
            EXPECT_EQ(parsed.request.opacity, value);
        }
    }
}

// One refused command line with its reason. The import tests further down use this type too.
struct WrongUse {
    const char *name;
    QStringList arguments;
    const char *because; // a part of the error text
};

TEST(CommandLine, WrongUsesSayWhy)
{
    // The least that makes a valid export. The files t and m have no endings, which an export
    // allows: only the output's ending is checked.
    const char *exportArgs[] = {"--export-png", "t", "m", "o.png"};
    // Adds options to an export that is valid by itself, so a refusal can only come from what is
    // in "more". The words go to the end, which lets exporting({"--size"}) leave the option
    // without a value.
    auto exporting = [&](std::initializer_list<const char *> more) {
        QStringList list = Args({});
        for (const char *w : exportArgs)
            list << QString::fromUtf8(w);
        for (const char *w : more)
            list << QString::fromUtf8(w);
        return list;
    };
    // Several cases pin down which complaint is given. A second command is reported as such, not
    // as a wrong number of files. "t.png --size 30x20" fails because the ending makes t.png a tile
    // set and leaves no map for the size. "tiles" has no ending and so counts as a map, which
    // makes two with m.raw. "png" has no dot and is not an ending. The two 256-colour modes refuse
    // --palette-map with different texts: 8bpp entries have no palette field, while with 8bpp-text
    // it is the tiles that take none.
    const WrongUse cases[] = {
        {"unknown option", Args({"--bogus"}), "Unknown option 'bogus'"},
        {"unknown short option", Args({"-x"}), "Unknown option 'x'"},
        {"missing value", exporting({"--size"}), "Missing value after '--size'"},
        {"two commands", Args({"--sizes", "m", "--import-rmp", "a", "b"}), "Give one command"},
        {"export without output", Args({"--export-png", "t", "m"}), "--export-png takes TILESET MAP OUTPUT.png"},
        {"sizes of two maps", Args({"--sizes", "a", "b"}), "--sizes takes one MAP"},
        {"import without output", Args({"--import-rmp", "a.rmp"}), "--import-rmp takes MAP.rmp OUTPUT.raw"},
        {"convert without output", Args({"--convert-map", "a.bin"}), "--convert-map takes MAP OUTPUT"},
        {"convert and import", Args({"--convert-map", "a", "b", "--import-rmp"}), "Give one command"},
        {"convert in screenblocks", Args({"--convert-map", "a", "b", "--screenblocks"}),
         "--screenblocks is an option of --export-png"},
        {"convert at a size", Args({"--convert-map", "a", "b", "--size", "30x20"}), "--size is an option of --export-png"},
        {"editor with three files", Args({"a", "b", "c"}), "at most TILESET and MAP"},
        {"editor with two tile sets", Args({"a.png", "b.GIF"}), "'a.png' and 'b.GIF' are both tile sets"},
        {"editor with two maps", Args({"tiles", "m.raw"}), "'tiles' and 'm.raw' are both maps"},
        {"export to another ending", Args({"--export-png", "t", "m", "picture.bmp"}), "not 'picture.bmp'"},
        {"export to a name without an ending", Args({"--export-png", "t", "m", "png"}), "OUTPUT must end in .png"},
        {"size without export", Args({"--sizes", "m", "--size", "30x20"}), "--size is an option of --export-png"},
        {"size of the editor without a map", Args({"t.png", "--size", "30x20"}), "and of the editor with a MAP"},
        {"size of the editor, wrong", Args({"t.png", "m.raw", "--size", "30"}), "not '30'"},
        {"mode of the import", Args({"--import-rmp", "a.rmp", "b.raw", "--mode", "4bpp"}),
         "--mode is not an option of --import-rmp"},
        {"unknown mode of the editor", Args({"--mode", "4", "t.png"}), "not '4'"},
        {"screenblocks without export", Args({"--sizes", "m", "--screenblocks"}),
         "--screenblocks is an option of --export-png"},
        {"screenblocks of 8bpp entries", exporting({"--screenblocks", "--mode", "8bpp"}),
         "--screenblocks needs 16-bit entries"},
        {"screenblocks of the editor's 8bpp entries", Args({"--mode=8BPP", "t.png", "m.raw", "--screenblocks"}),
         "--screenblocks needs 16-bit entries"},
        {"palette map without export", Args({"--palette-map"}), "--palette-map is an option of --export-png"},
        {"opacity without palette map", exporting({"--opacity", "95"}), "--opacity is an option of --palette-map"},
        {"unknown mode", exporting({"--mode", "16bpp"}), "--mode takes 4bpp, 8bpp or 8bpp-text, not '16bpp'"},
        {"size without x", exporting({"--size", "30*20"}), "not '30*20'"},
        {"size of no width", exporting({"--size", "0x20"}), "not '0x20'"},
        {"opacity not a number", exporting({"--palette-map", "--opacity", "strong"}), "not 'strong'"},
        {"opacity with a sign", exporting({"--palette-map", "--opacity", "+95"}), "not '+95'"},
        {"palette map of 8bpp", exporting({"--mode", "8bpp", "--palette-map"}), "8bpp entries carry no palette"},
        {"palette map of 8bpp-text", exporting({"--mode", "8bpp-text", "--palette-map"}),
         "256-colour tiles take no palette"},
    };
    for (const WrongUse &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineParse parsed = ParseCommandLine(c.arguments);
        // EXPECT rather than ASSERT, so that one wrongly accepted case does not stop the rest of
        // the table.
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.because))) << parsed.error.toStdString();
    }
}

// Checks the decision that is made on the raw arguments, before the parse result is used. True
// means that the program can answer without opening a window, either by running a command or by
// telling an error.
TEST(CommandLine, OnlyTheProgramsOwnOptionsAndWrongUsesAvoidTheWindow)
{
    // The bool is the expected answer. Unknown options are not alike: "-platform", "-style" and
    // "-reverse" belong to Qt and lead to the editor, while "--bogus" is an error told without a
    // window. Words after "--" are files, so "-- --export-png" starts the editor. In "--mode
    // -platform t.png" the second word is the value of --mode, so it does not count as Qt's option
    // and the bad mode is reported. In "-style fusion --size=30x20" a real Qt option is present,
    // and the same missing map no longer avoids the window.
    const std::pair<QStringList, bool> cases[] = {
        {Args({}), false},
        {Args({"t.png", "m.raw"}), false},
        {Args({"-platform", "offscreen", "t.png"}), false}, // Qt's options are for the editor
        {Args({"-style", "fusion", "-reverse"}), false},
        {Args({"--", "--export-png"}), false},
        {Args({"t.png", "--", "-h"}), false},
        {Args({"--mode", "8bpp-text", "m.raw", "--size=30x20", "t.png", "--screenblocks"}), false},
        {Args({"--mode", "8bpp-text", "-style", "fusion"}), false},
        {Args({"--export-png", "t", "m", "o.png"}), true},
        {Args({"m.raw", "--sizes"}), true},
        {Args({"--convert-map", "m.bin", "m.bin.lz"}), true},
        {Args({"--bogus"}), true}, // refused without a display
        {Args({"-h"}), true},
        {Args({"-vh"}), true},
        // The editor's own options used wrongly are told without a display too...
        {Args({"--size=30x20"}), true},
        {Args({"--mode", "16bpp", "t.png"}), true},
        {Args({"--mode", "8bpp", "--screenblocks"}), true},
        {Args({"a.png", "b.png"}), true},
        // ... a value is the option's, whatever it looks like...
        {Args({"--mode", "-platform", "t.png"}), true},
        {Args({"--size", "--export-png", "t.png", "m.raw"}), true},
        // ... unless Qt may take some of the arguments first.
        {Args({"-style", "fusion", "--size=30x20"}), false},
        {Args({"a.png", "b.png", "-reverse"}), false},
    };
    for (const auto &[arguments, windowless] : cases)
        EXPECT_EQ(RunsWithoutWindow(arguments), windowless) << arguments.join(' ').toStdString();
}

} // namespace

namespace {

// Gives a complete import followed by the extra words, so a refusal comes from those words. The
// five files are the picture, the tile set, the map and two palettes: whatever follows the third
// file is a palette. Args can be called here because all unnamed namespaces of one source file are
// the same namespace.
QStringList ImportArgs(std::initializer_list<const char *> more)
{
    QStringList list = Args({"--import-picture", "title.png", "t.png", "m.raw", "a.pal", "b.gbapal"});
    for (const char *w : more)
        list << QString::fromUtf8(w);
    return list;
}

// Each case starts from default options and states only how the arguments change them, so an
// option that also altered some other compared field would be noticed.
TEST(CommandLine, ImportPictureFillsItsPathsAndOptions)
{
    struct Case {
        const char *name;
        QStringList arguments;
        // Changes default values into the expected ones. It gets everything a case may alter: the
        // options, the path of --add-to and the palettes. The "defaults" case has an empty body,
        // which demands that the parser leaves all of them as they were.
        std::function<void(ImportOptions &, QString &addTo, QList<PaletteArgument> &)> expect;
    };
    const Case cases[] = {
        {"defaults", ImportArgs({}), [](ImportOptions &, QString &, QList<PaletteArgument> &) {}},
        {"every option of a new tile set",
         ImportArgs({"--mode", "8bpp-text", "--screenblocks", "--no-flips", "--blank-first", "--keep-numbers",
                     "--colour-zero", "FF00a0", "--tileset-width", "64"}),
         [](ImportOptions &o, QString &, QList<PaletteArgument> &) {
             o.mode = ColourMode::Bpp8Text;
             o.screenblocks = true;
             o.flips = false;
             o.blankFirst = true;
             o.keepNumbers = true;
             // The six digits are red, green and blue in pairs, in capitals or small letters:
             // "FF00a0" gives 255, 0 and 160. qRgb also sets the alpha to 255, so the parser must
             // return an opaque colour for the two to be equal.
             o.colourZero = qRgb(0xFF, 0x00, 0xA0);
             o.tileSetWidth = 64;
         }},
        {"8bpp, a width of 1", ImportArgs({"--mode=8bpp", "--tileset-width=1"}),
         [](ImportOptions &o, QString &, QList<PaletteArgument> &) {
             o.mode = ColourMode::Bpp8;
             o.tileSetWidth = 1;
         }},
        {"adding with palettes", ImportArgs({"--add-to", "old.png", "--palette", "x.pal:2", "--palette", "y.pal"}),
         [](ImportOptions &, QString &addTo, QList<PaletteArgument> &palettes) {
             // With --add-to, --palette has the same FILE:BANK form as for an export and fills the
             // same list, apart from the palette files that the import names by position.
             addTo = QStringLiteral("old.png");
             palettes = {{QStringLiteral("x.pal"), 2}, {QStringLiteral("y.pal"), 0}};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineParse parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        const CommandLine &r = parsed.request;
        EXPECT_EQ(r.command, CommandKind::ImportPicture);
        // The file checks use fixed names since all cases are built by ImportArgs. An import has
        // its paths in importPaths, not in the tileSetPath and mapPath that the other commands
        // fill.
        EXPECT_EQ(r.importPaths.picture, QStringLiteral("title.png"));
        EXPECT_EQ(r.importPaths.tileSet, QStringLiteral("t.png"));
        EXPECT_EQ(r.importPaths.map, QStringLiteral("m.raw"));
        EXPECT_EQ(r.importPaths.palettes, (QStringList{"a.pal", "b.gbapal"}));
        // These three must be new for each case. Declared outside the loop, they would carry the
        // changes of one case, such as flips = false, into the next.
        ImportOptions options;
        QString addTo;
        QList<PaletteArgument> palettes;
        c.expect(options, addTo, palettes);
        const ImportOptions &o = r.importOptions;
        EXPECT_EQ(o.mode, options.mode);
        EXPECT_EQ(o.screenblocks, options.screenblocks);
        EXPECT_EQ(o.flips, options.flips);
        EXPECT_EQ(o.blankFirst, options.blankFirst);
        EXPECT_EQ(o.keepNumbers, options.keepNumbers);
        EXPECT_EQ(o.colourZero, options.colourZero);
        EXPECT_EQ(o.tileSetWidth, options.tileSetWidth);
        EXPECT_EQ(r.addToPath, addTo);
        EXPECT_EQ(r.palettes, palettes);
    }
}

// Covers what the import itself refuses, then options of other commands given to it, and last its
// own options given to other commands or to the editor.
TEST(CommandLine, ImportPictureWrongUsesSayWhy)
{
    // --colour-zero needs exactly six hexadecimal digits: five and seven are refused, and "+f00ff"
    // shows that a length of six is not enough, as a sign is no digit. --tileset-width takes the
    // powers of two from 1 to 64 as plainly written, so "016" fails although its value would be
    // 16. Each palette's ending is checked, not just the first: a.pal passes and b.png after it is
    // refused. "--add-to=" does give a value, but an empty one, and so gets its own message and
    // not the one for a missing value.
    const WrongUse cases[] = {
        {"no files", Args({"--import-picture"}), "--import-picture takes PICTURE TILESET.png MAP PALETTE..."},
        {"no palette", Args({"--import-picture", "p.png", "t.png", "m.raw"}), "one PALETTE or more"},
        {"tile set not a PNG", Args({"--import-picture", "p.png", "t.bmp", "m.raw", "a.pal"}),
         "TILESET must end in .png, not 't.bmp'"},
        {"tile set named png", Args({"--import-picture", "p.png", "png", "m.raw", "a.pal"}), "not 'png'"},
        {"palette as a picture", Args({"--import-picture", "p.png", "t.png", "m.raw", "a.pal", "b.png"}),
         "a PALETTE as .pal (JASC-PAL), .gbapal or .bin, not 'b.png'"},
        {"8bpp in screenblocks", ImportArgs({"--mode", "8bpp", "--screenblocks"}), "--screenblocks needs 16-bit"},
        {"8bpp without flips", ImportArgs({"--mode", "8bpp", "--no-flips"}), "8bpp entries have no mirror bits"},
        {"colour zero too short", ImportArgs({"--colour-zero", "ff00f"}), "not 'ff00f'"},
        {"colour zero too long", ImportArgs({"--colour-zero", "ff00ff0"}), "not 'ff00ff0'"},
        {"colour zero not hexadecimal", ImportArgs({"--colour-zero", "ff00fg"}), "not 'ff00fg'"},
        {"colour zero with a hash", ImportArgs({"--colour-zero", "#ff00ff"}), "not '#ff00ff'"},
        {"colour zero with a sign", ImportArgs({"--colour-zero", "+f00ff"}), "not '+f00ff'"},
        {"width 0", ImportArgs({"--tileset-width", "0"}), "--tileset-width takes 1, 2, 4, 8, 16, 32 or 64 tiles, not '0'"},
        {"width 3", ImportArgs({"--tileset-width", "3"}), "not '3'"},
        {"width 128", ImportArgs({"--tileset-width", "128"}), "not '128'"},
        {"width 016", ImportArgs({"--tileset-width", "016"}), "not '016'"},
        {"width with a sign", ImportArgs({"--tileset-width", "+8"}), "not '+8'"},
        {"palette without add-to", ImportArgs({"--palette", "x.pal"}), "--palette goes with --export-png, and with --add-to"},
        {"add-to at a width", ImportArgs({"--add-to", "o.png", "--tileset-width", "8"}), "--tileset-width cannot go with --add-to"},
        {"add-to keeping numbers", ImportArgs({"--add-to", "o.png", "--keep-numbers"}), "--keep-numbers cannot go with --add-to"},
        {"add-to of nothing", ImportArgs({"--add-to="}), "--add-to takes the TILESET"},
        {"palette bank past 15", ImportArgs({"--add-to", "o.png", "--palette", "x.pal:16"}), "not '16'"},
        {"a size", ImportArgs({"--size", "8x8"}), "--size is an option of --export-png"},
        {"a palette map", ImportArgs({"--palette-map"}), "--palette-map is an option of --export-png"},
        {"with another command", ImportArgs({"--sizes"}), "Give one command"},
        {"no flips elsewhere", Args({"--sizes", "m.raw", "--no-flips"}), "--no-flips is an option of --import-picture."},
        {"blank first elsewhere", Args({"--export-png", "t", "m", "o.png", "--blank-first"}), "--blank-first is an option"},
        {"keep numbers in the editor", Args({"t.png", "--keep-numbers"}), "--keep-numbers is an option"},
        {"colour zero elsewhere", Args({"--convert-map", "a", "b", "--colour-zero", "000000"}), "--colour-zero is an option"},
        {"width elsewhere", Args({"--import-rmp", "a.rmp", "b", "--tileset-width", "8"}), "--tileset-width is an option"},
        {"add-to elsewhere", Args({"--sizes", "m", "--add-to", "o.png"}), "--add-to is an option"},
    };
    for (const WrongUse &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLineParse parsed = ParseCommandLine(c.arguments);
        // The parse and the window decision are checked on the same arguments, because the two
        // functions must agree: an error found by the parser would otherwise be told only after a
        // display was needed.
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.because))) << parsed.error.toStdString();
        // A wrong use of a command never starts the editor.
        EXPECT_TRUE(RunsWithoutWindow(c.arguments));
    }
}

} // namespace
