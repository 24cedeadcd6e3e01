// Every message box of the editor: text, buttons, icon and title, held here word for word; what
// each reader's verdicts mean to the window and to the command line; and the command line's texts.
#include "app/Messages.h"
#include "Version.h"
#include "mapdata/Lz77.h"
#include "mapdata/RawMapFile.h"
#include "mapdata/SphereMap.h"
#include "palette/PaletteFile.h"
#include "support/QtPrinters.h"
#include "tileset/TileSetFile.h"

#include <gtest/gtest.h>

namespace {

// One row of the box table: the request built by a message function beside what it has to contain.
// Rows are filled by position, so the order here is the order in which each row is written. text
// and title have the same type; exchanging the two would still compile and put each row's words in
// the wrong field.
struct Expected {
    // Names the row in a failure. It is not compared with anything, so it may be worded freely,
    // but it should tell rows of the same function apart, as with the four rows of
    // TileSetTooManyTiles.
    const char *situation;
    MsgRequest request;
    // The full text, not pieces joined from the arguments, so that inserted paths, sizes and
    // counts are checked in place. Lines are parted by \r\n, and a lone \n would not compare
    // equal.
    const char *text;
    MsgButtons buttons;
    // Independent of the title: SaveTargetInUse is titled ERROR but shows the Warning icon, and
    // TileMapSaved is titled INFO with no icon. A row therefore has to state both.
    MsgIcon icon;
    // Compared with its case and punctuation, as WARNING and Warning! or INFO and Info are
    // different titles here. Some titles come from the caller: the raw map boxes about length and
    // shape carry the caption they are given, and ReplaceExistingFile its second argument.
    const char *title;
};

// The message functions return a MsgRequest and the test compares its four parts, so no window is
// needed and no box opens. What the user would answer, and what follows from it, is not covered
// here. A changed wording has to be changed in the function and in its row; a new message is
// covered once it has a row of its own.
TEST(Messages, EveryBoxSaysWhatItShould)
{
    using namespace Messages;
    using B = MsgButtons;
    using I = MsgIcon;
    // Tile counts come from pixels: 256 x 264 is 32 x 33 = 1056 tiles, over the 1024 of 4BPP and
    // 8BPP Text, and 136 x 128 is 17 x 16 = 272, over the 256 of 8BPP. A side of 0xFFFFFFF8 pixels
    // is 536870911 tiles; its square, 288230375077969921, needs 64 bits. RawMapHasNoSize has two
    // texts: 201 bytes are odd and cannot be 2-byte entries, while 140 bytes are 70 entries, and
    // 70 is 7 x 10 or 5 x 14 but no product of two factors of 8 or more.
    const Expected boxes[] = {
        {"save offer", SaveBeforeNewTileSet(),
         "Loading a (new) TileSet will clear the TileMap.\r\n"
         "Do you want to save the TileMap before loading a new TileSet?",
         B::YesNoCancel, I::Information, "INFO"},
        {"save not done", LoadTileSetWithoutSaving(),
         "You said you wanted to save your TileMap, but you didn't!\r\n"
         "Do you still want to continue loading the TileSet?",
         B::YesNo, I::Warning, "WARNING"},
        {"size", TileSetNotMultipleOfEight(100, 64),
         "Your TileSet's width and height should be a multiple of eight.\r\n"
         "[Current TileSet: Width = 100px | Height = 64px]",
         B::Ok, I::Information, "INFO"},
        {"negative height", TileSetNotMultipleOfEight(16, -3841),
         "Your TileSet's width and height should be a multiple of eight.\r\n"
         "[Current TileSet: Width = 16px | Height = -3841px]",
         B::Ok, I::Information, "INFO"},
        {"4BPP tiles", TileSetTooManyTiles(ColourMode::Bpp4, TileSetSize{256, 264}.tileCount()),
         "A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", B::Ok,
         I::Information, "INFO"},
        {"8BPP tiles", TileSetTooManyTiles(ColourMode::Bpp8, TileSetSize{136, 128}.tileCount()),
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 272 tiles.", B::Ok,
         I::Information, "INFO"},
        {"8BPP Text tiles", TileSetTooManyTiles(ColourMode::Bpp8Text, TileSetSize{256, 264}.tileCount()),
         "A 8BPP Text TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", B::Ok,
         I::Information, "INFO"},
        {"largest header", TileSetTooManyTiles(ColourMode::Bpp8, TileSetSize{0xFFFFFFF8ll, 0xFFFFFFF8ll}.tileCount()),
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 288230375077969921 tiles.",
         B::Ok, I::Information, "INFO"},
        {"invalid picture", InvalidPicture(), "Invalid picture!", B::Ok, I::Critical, "ORVEL"},
        {"mode switch", ModeSwitchClearsMap(),
         "Doing this will clear the TileMap, are you sure you want to continue?", B::YesNo, I::Warning,
         "Warning!"},
        {"too big for 8BPP", TileSetTooBigFor8Bpp(),
         "The loaded TileSet is to big for 8BPP Mode.\r\n"
         "The loaded TileSet and TileMap will be cleared, are you sure you want to continue?",
         B::YesNo, I::Warning, "Warning!"},
        {"raw length", RawMapWrongLength(QStringLiteral("ORVEL [8BPP Mode]")),
         "I'm confused...\r\nThis file is to small or to big to be a TileMap!", B::Ok, I::Question,
         "ORVEL [8BPP Mode]"},
        {"raw odd 4BPP",
         RawMapHasNoSize(QStringLiteral("ORVEL [4BPP Mode]"), QStringLiteral("/maps/odd.raw"), 201, ColourMode::Bpp4),
         "\"/maps/odd.raw\" holds 201 bytes, but a 4BPP TileMap has 2 bytes for every tile.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [4BPP Mode]"},
        {"raw odd 8BPP Text",
         RawMapHasNoSize(QStringLiteral("ORVEL [8BPP Text Mode]"), QStringLiteral("/maps/odd.raw"), 201, ColourMode::Bpp8Text),
         "\"/maps/odd.raw\" holds 201 bytes, but a 8BPP Text TileMap has 2 bytes for every tile.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [8BPP Text Mode]"},
        {"raw no size 4BPP",
         RawMapHasNoSize(QStringLiteral("ORVEL [4BPP Mode]"), QStringLiteral("/maps/a.raw"), 140, ColourMode::Bpp4),
         "The 70 tiles of \"/maps/a.raw\" fit no map at least 8 tiles wide and 8 tiles high.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [4BPP Mode]"},
        {"raw no size 8BPP",
         RawMapHasNoSize(QStringLiteral("ORVEL [8BPP Mode]"), QStringLiteral("/maps/b.raw"), 67, ColourMode::Bpp8),
         "The 67 tiles of \"/maps/b.raw\" fit no map at least 8 tiles wide and 8 tiles high.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [8BPP Mode]"},
        {"unreadable",
         FileUnreadable(QStringLiteral("/maps/gone.raw"), QStringLiteral("No such file or directory")),
         "Could not read \"/maps/gone.raw\":\r\nNo such file or directory", B::Ok, I::Critical, "ERROR"},
        {"not a regular file", NotRegularFile(QStringLiteral("/dev/zero")),
         "Could not read \"/dev/zero\":\r\nIt is not a regular file (a device, a pipe or a folder).", B::Ok,
         I::Critical, "ERROR"},
        {"in use", SaveTargetInUse(),
         "The file you want to save to is currently in use.\r\n"
         "Close the file or program it's opened in and try again.\r\n\r\n"
         "Or, do you want to select a new location to save to?",
         B::YesNo, I::Warning, "ERROR"},
        {"save that cannot be opened", SaveMapThatCannotBeOpened(2, ColourMode::Bpp8Text),
         "This TileMap will be saved as 2 bytes, but a 8BPP Text TileMap file must be 128 to 8192 bytes long "
         "and give a width and height of 8 or more, so ORVEL cannot open it again.\r\nSave it anyway?",
         B::YesNo, I::Warning, "WARNING"},
        {"saved", TileMapSaved(), "TileMap was saved successfully!", B::Ok, I::None, "INFO"},
        {"to screenblocks", ReadMapInNewOrder(true),
         "Read the TileMap again in screenblock order?\r\n\r\n"
         "Yes shows its entries where a file stored in screenblock order puts them.\r\n"
         "No keeps the TileMap as it is shown; it will be saved in screenblock order.",
         B::YesNoCancel, I::Question, "ORVEL"},
        {"to rows", ReadMapInNewOrder(false),
         "Read the TileMap again row by row?\r\n\r\n"
         "Yes shows its entries where a file stored row by row puts them.\r\n"
         "No keeps the TileMap as it is shown; it will be saved row by row.",
         B::YesNoCancel, I::Question, "ORVEL"},
        {"save failed", SaveFailed(QStringLiteral("/ro/map.raw"), QStringLiteral("Permission denied")),
         "Could not save the TileMap to \"/ro/map.raw\":\r\nPermission denied", B::Ok, I::Critical, "ERROR"},
        {"replace file",
         ReplaceExistingFile(QStringLiteral("map.raw"), QStringLiteral("Save TileMap File As...")),
         "map.raw already exists.\r\nDo you want to replace it?", B::YesNo, I::Warning,
         "Save TileMap File As..."},
        {"closing", SaveChangesBeforeClosing(), "Save changes to the TileMap before closing?", B::YesNoCancel,
         I::Warning, "ORVEL"},
        {"too wide", SphereMapTooWide(), "Map is too wide!\r\nAborting...", B::Ok, I::Warning, "ORVEL"},
        {"too high", SphereMapTooHigh(), "Map is too high!\r\nAborting...", B::Ok, I::Warning, "ORVEL"},
        {"missing tiles", ReplaceMissingTiles(),
         "The TileMap is refering to a Tile No. > amount of tiles in the TileSet.\r\n"
         "Do you want to replace this with the first tile?\r\n"
         "(If not, the loading will be canceled.)",
         B::YesNo, I::Information, "INFO"},
        {"YUP", SizeEnteredInHeightBox(), "YUP", B::Ok, I::None, "ORVEL"},
        {"palette A", AllPalettesChanged(10), "All palettes changed to: Pal A", B::Ok, I::Information, "Info"},
        {"palette 0", AllPalettesChanged(0), "All palettes changed to: Pal 0", B::Ok, I::Information, "Info"},
        {"recent file gone", RecentFileGone(QStringLiteral("/maps/old.raw"), QStringLiteral("No such file or directory")),
         "Could not open \"/maps/old.raw\":\r\nNo such file or directory\r\nIt was taken off the list of recent files.",
         B::Ok, I::Critical, "ERROR"},
        {"unknown kind", FileKindUnknown(QStringLiteral("/a/notes.txt")),
         "\"/a/notes.txt\" was not opened:\r\n"
         "ORVEL opens TileSets (*.bmp, *.dib, *.gif, *.png, *.4bpp, *.8bpp, *.4bpp.lz, *.8bpp.lz) and TileMaps "
         "(*.raw, *.tmap, *.bin, *.lz, *.rmp).",
         B::Ok, I::Information, "INFO"},
        {"map before tile set", MapNeedsTileSet(QStringLiteral("/a/m.raw")),
         "\"/a/m.raw\" was not opened:\r\nA TileMap can be opened once a TileSet is loaded.", B::Ok,
         I::Information, "INFO"},
        {"size not in the list", SizeNotInList(QStringLiteral("/a/m.raw"), {31, 20}, {{8, 16}, {16, 8}}, {8, 16}),
         "The TileMap \"/a/m.raw\" cannot be shown at 31x20: its sizes are 8x16, 16x8.\r\nIt is shown at 8x16.",
         B::Ok, I::Information, "INFO"},
        {"sphere in 8BPP", SphereMapNeeds4Bpp(QStringLiteral("/a/m.rmp")),
         "\"/a/m.rmp\" was not opened:\r\nSphere maps are imported in 4BPP Mode only.", B::Ok, I::Information,
         "INFO"},
        {"reload refused", TileSetNotReloaded(QStringLiteral("/a/t.png"), TileSetNotMultipleOfEight(100, 64)),
         "The TileSet \"/a/t.png\" was not loaded again:\r\n"
         "Your TileSet's width and height should be a multiple of eight.\r\n"
         "[Current TileSet: Width = 100px | Height = 64px]\r\n"
         "The TileSet loaded before is kept.",
         B::Ok, I::Warning, "WARNING"},
        {"reload lacks tiles", ReloadedTileSetLacksMapTiles(QStringLiteral("/a/t.png"), 63, 32),
         "The TileSet \"/a/t.png\" was not loaded again:\r\n"
         "The TileMap uses tile 63, but the TileSet now has 32 tiles.\r\n"
         "The TileSet loaded before is kept.",
         B::Ok, I::Warning, "WARNING"},
        {"palette refused", PaletteRefusal(ReadPalette(QByteArray("JASC-PAL\n0100\n2\n1 2 3\n"), PaletteKind::Jasc),
                                           QStringLiteral("/art/title.pal")),
         "Could not use \"/art/title.pal\" as a palette:\r\nLine 3 gives 2 colours, but only 1 colour line follows it.",
         B::Ok, I::Critical, "ERROR"},
        {"one palette left out", PalettesLeftOut(QStringLiteral("/art/tiles.png"),
                                                 {{QStringLiteral("/art/gone.pal"), QStringLiteral("No such file or directory")}}),
         "A palette file placed for \"/art/tiles.png\" was left out:\r\n"
         "\"/art/gone.pal\": No such file or directory",
         B::Ok, I::Warning, "WARNING"},
        {"palettes left out", PalettesLeftOut(QStringLiteral("/art/tiles.png"),
                                              {{QStringLiteral("/art/gone.pal"), QStringLiteral("No such file or directory")},
                                               {QStringLiteral("/art/odd.bin"), QStringLiteral("It holds 3 bytes.")}}),
         "Palette files placed for \"/art/tiles.png\" were left out:\r\n"
         "\"/art/gone.pal\": No such file or directory\r\n"
         "\"/art/odd.bin\": It holds 3 bytes.",
         B::Ok, I::Warning, "WARNING"},
        {"palette not read again", PaletteNotReloaded(QStringLiteral("/art/title.pal"), QStringLiteral("Line 1 is wrong.")),
         "The palette \"/art/title.pal\" was not read again:\r\nLine 1 is wrong.\r\nIts colours read before are kept.",
         B::Ok, I::Warning, "WARNING"},
    };
    // The rows are independent of each other, and EXPECT lets the loop go on after a mismatch, so
    // one run reports each row that is wrong.
    for (const Expected &e : boxes) {
        SCOPED_TRACE(e.situation);
        // Some values in the texts are derived. AllPalettesChanged(10) must say Pal A, a
        // hexadecimal digit. The 2 bytes in the question about a save that cannot be opened lie
        // under 128, which is the 64 cells of an 8 x 8 map at 2 bytes each. Tile 63 is missing
        // from a set of 32 tiles, whose numbers end at 31.
        EXPECT_EQ(e.request.text, QString::fromUtf8(e.text));
        EXPECT_EQ(e.request.buttons, e.buttons);
        EXPECT_EQ(e.request.icon, e.icon);
        EXPECT_EQ(e.request.title, QString::fromUtf8(e.title));
    }
}

// Makes by hand the result that reading a tile set would give, so each verdict can be put to the
// message functions without a picture file. The size stays 0 x 0 for a verdict that has none to
// report. Nothing here checks that verdict and size agree; a row has to choose fitting ones, such
// as 256 x 264 with TooManyTiles in 4BPP, because the tile count in the message follows from the
// size.
TileSetRead TileSetVerdictOf(TileSetVerdict verdict, qint64 width = 0, qint64 height = 0)
{
    TileSetRead read;
    read.verdict = verdict;
    // Only a file that is not a regular one counts as not measured. The other verdicts,
    // InvalidPicture among them, are given as measured, in line with a picture whose header gave a
    // size but whose contents could not be used.
    read.measured = verdict != TileSetVerdict::NotRegularFile;
    // Pixels, not tiles: BadSize with 100 x 64 has to appear as 100px and 64px. The parameters are
    // 64-bit and signed, which leaves room for values such as the -3841 and 0xFFFFFFF8 used in the
    // box table.
    read.size = {width, height};
    return read;
}

// Makes the result of reading a raw map. fault and reason matter for Unreadable and keep their
// defaults for the verdicts that concern the length. The length itself is no part of this helper:
// the rows hand it to the message functions separately, next to the mode and the caption.
RawMapRead RawVerdictOf(RawMapVerdict verdict, FileFault fault = FileFault::None, const char *reason = "")
{
    RawMapRead read;
    read.verdict = verdict;
    // The fault chooses the words of the box, and the reason is what the command line repeats.
    // With NotARegularFile the box adds that the file may be a device, a pipe or a folder, while
    // the command line keeps to the given reason; with CannotOpen both show the reason, the box
    // after the path.
    read.file = {fault, QString::fromUtf8(reason)};
    return read;
}

// The same verdict for a map read through its LZ77 stream.
RawMapRead Compressed(RawMapRead read)
{
    // read is a copy, so the flag changes nothing for the caller, and the verdict stays what it
    // was. The flag shows in the command line's words: "this file has 127" for a raw map, "this
    // file decompresses to 8193" for a compressed one. The boxes about length and shape keep the
    // words of a raw map.
    read.compressed = true;
    return read;
}

// Pairs the verdict StreamRefused with a real failed decompression, not with hand-written words.
// The verdict is set whatever the stream is, so the caller must pass one that DecompressLz77
// refuses; a good stream would give a result that contradicts itself.
RawMapRead StreamRefusedFor(const ByteBuffer &stream)
{
    RawMapRead read = Compressed(RawVerdictOf(RawMapVerdict::StreamRefused));
    // The limit of 8192 bytes is the length of the largest map with 2-byte entries, 4096 of them.
    // {0x30, 3, 0, 0} is refused at its first byte, as an LZ77 stream starts with 0x10. {0x10,
    // 0x80, 0, 0, 0x00, 'a'} gives a length of 0x80 = 128, lowest byte first; the flag byte 0x00
    // announces eight plain bytes, 'a' is the first of them, and the next item would start at
    // offset 6, where the data has ended. That is 1 byte made out of 128.
    read.stream = DecompressLz77(stream, 8192);
    return read;
}

// Makes the result of a Sphere import without filling in a map, as only the refusal is wanted. A
// reason is needed for Unreadable alone; TooWide and TooHigh have fixed words, and None must give
// empty ones.
SphereImport SphereVerdictOf(SphereImportError error, const char *reason = "")
{
    SphereImport import;
    import.error = error;
    import.reason = QString::fromUtf8(reason);
    return import;
}

// Every verdict of the three readers, once in the window's box and once as the command line's
// reason; where both say the same, the words are the box's.
TEST(Messages, EveryVerdictMeansOneThing)
{
    using namespace Messages;
    using B = MsgButtons;
    using I = MsgIcon;
    using T = TileSetVerdict;
    using R = RawMapVerdict;
    using S = SphereImportError;
    // The files need not exist, since the results are made by hand; the paths are there to turn up
    // in the words. A path is quoted where the box says what could not be read, while a wrong
    // picture size or tile count is reported without one.
    const QString tiles = QStringLiteral("/art/tiles.png");
    const QString raw = QStringLiteral("/maps/level.raw");
    const QString rmp = QStringLiteral("/maps/level.rmp");
    // The raw map boxes about length and shape take the window's caption as their title, so it is
    // passed in and has to fit the mode of the row. The box for an unreadable file is titled ERROR
    // and does not show it.
    const QString caption4 = QStringLiteral("ORVEL [4BPP Mode]");
    const QString caption8 = QStringLiteral("ORVEL [8BPP Mode]");
    // Puts one and the same read to the box and to the command line, so the two halves of a row
    // cannot come from different inputs. The mode is needed because the limit on tiles depends on
    // it: 1024 in 4BPP, 256 in 8BPP. The lambda captures by reference, so it must stay within this
    // test, where the paths live.
    auto tileSet = [&](TileSetRead read, ColourMode mode) {
        return std::pair{TileSetRefusal(read, tiles, mode), TileSetRefusalReason(read, tiles, mode)};
    };
    // length stands for the bytes the reader found; it is a separate argument, and RawVerdictOf
    // sets none. RawMapRefusalReason gets no path: FileFailureLine puts the file's name in front
    // of a reason, so a path inside it would appear twice. The tile set's reason is given the path
    // and, for a file that is not regular, does contain it.
    auto rawMap = [&](RawMapRead read, qint64 length, ColourMode mode, const QString &caption) {
        return std::pair{RawMapRefusal(read, raw, length, mode, caption), RawMapRefusalReason(read, length, mode)};
    };
    const QString packed = QStringLiteral("/maps/level.bin.lz");
    // For a compressed map the length is counted after decompression: 8193, 1201 and 67 in the
    // rows below. Where the stream itself was refused there is no such length and the rows pass 0;
    // the numbers in those messages come from the stream's own result. RawMapRefusalReason cannot
    // see the ending .lz, as it gets no path, and has to go by what the read holds.
    auto packedMap = [&](RawMapRead read, qint64 length, ColourMode mode, const QString &caption) {
        return std::pair{RawMapRefusal(read, packed, length, mode, caption), RawMapRefusalReason(read, length, mode)};
    };
    // No mode or caption goes in: the words for a Sphere map depend on the error and, for
    // Unreadable, on the reason. The box then names the path and the command line gives the bare
    // reason, to which FileFailureLine can add the path.
    auto sphere = [&](SphereImport import) {
        return std::pair{SphereMapRefusal(import, rmp), SphereMapRefusalReason(import, rmp)};
    };
    // One row: a verdict's box and command line reason as given, then what both must be. As with
    // Expected, rows are filled by position, and text, title and reason share a type, so a slip in
    // their order compiles and shows up as a mismatch.
    struct Case {
        const char *situation;
        // first is the box, second the command line's reason, in the order the lambdas build them;
        // the loop takes the pair apart in the same order.
        std::pair<MsgRequest, QString> said;
        const char *text;
        MsgButtons buttons;
        MsgIcon icon;
        const char *title;
        // Given in full even where it equals the box's text. InvalidPicture shows why both are
        // needed: the command line adds a line saying that the picture cannot be decoded or
        // differs in size from its header.
        const char *reason;
    };
    // The lengths sit at the limits. A 4BPP map has at least 8 x 8 entries of 2 bytes, 128, so 127
    // is one too few; 8BPP allows up to 4096 entries of 1 byte, so 4097 is one too many, and so is
    // 8193 for 2-byte entries. 1201 is odd, so half an entry is left over; 67 is prime, so it
    // makes no rectangle but 1 x 67. Loaded, Accepted and None give empty words, yet buttons and
    // icon are filled in even then, so a caller has to go by the verdict or the text.
    const Case cases[] = {
        {"tile set loaded", tileSet(TileSetVerdictOf(T::Loaded, 64, 32), ColourMode::Bpp4), "", B::Ok, I::Information,
         "", ""},
        {"tile set not a regular file", tileSet(TileSetVerdictOf(T::NotRegularFile), ColourMode::Bpp4),
         "Could not read \"/art/tiles.png\":\r\nIt is not a regular file (a device, a pipe or a folder).", B::Ok,
         I::Critical, "ERROR",
         "Could not read \"/art/tiles.png\":\r\nIt is not a regular file (a device, a pipe or a folder)."},
        {"tile set off the grid", tileSet(TileSetVerdictOf(T::BadSize, 100, 64), ColourMode::Bpp4),
         "Your TileSet's width and height should be a multiple of eight.\r\n"
         "[Current TileSet: Width = 100px | Height = 64px]",
         B::Ok, I::Information, "INFO",
         "Your TileSet's width and height should be a multiple of eight.\r\n"
         "[Current TileSet: Width = 100px | Height = 64px]"},
        {"too many tiles for 4BPP", tileSet(TileSetVerdictOf(T::TooManyTiles, 256, 264), ColourMode::Bpp4),
         "A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", B::Ok, I::Information,
         "INFO", "A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles."},
        {"too many tiles for 8BPP", tileSet(TileSetVerdictOf(T::TooManyTiles, 136, 128), ColourMode::Bpp8),
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 272 tiles.", B::Ok, I::Information,
         "INFO", "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 272 tiles."},
        {"invalid picture", tileSet(TileSetVerdictOf(T::InvalidPicture, 64, 32), ColourMode::Bpp8Text),
         "Invalid picture!", B::Ok, I::Critical, "ORVEL",
         "Invalid picture!\r\nIt cannot be decoded, or its size is not the one its header gives."},

        {"raw map accepted", rawMap(RawVerdictOf(R::Accepted), 256, ColourMode::Bpp4, caption4), "", B::Ok,
         I::Information, "", ""},
        {"raw map too short", rawMap(RawVerdictOf(R::OutsideLengthLimits), 127, ColourMode::Bpp4, caption4),
         "I'm confused...\r\nThis file is to small or to big to be a TileMap!", B::Ok, I::Question,
         "ORVEL [4BPP Mode]", "A 4BPP map is 128 to 8192 bytes long; this file has 127."},
        {"raw map too long for 8BPP", rawMap(RawVerdictOf(R::OutsideLengthLimits), 4097, ColourMode::Bpp8, caption8),
         "I'm confused...\r\nThis file is to small or to big to be a TileMap!", B::Ok, I::Question,
         "ORVEL [8BPP Mode]", "A 8BPP map is 64 to 4096 bytes long; this file has 4097."},
        {"raw map of half an entry", rawMap(RawVerdictOf(R::NoSizeFits), 1201, ColourMode::Bpp4, caption4),
         "\"/maps/level.raw\" holds 1201 bytes, but a 4BPP TileMap has 2 bytes for every tile.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [4BPP Mode]", "Its 1201 bytes are not a whole number of 2-byte 4BPP entries."},
        {"raw map of no shape", rawMap(RawVerdictOf(R::NoSizeFits), 140, ColourMode::Bpp4, caption4),
         "The 70 tiles of \"/maps/level.raw\" fit no map at least 8 tiles wide and 8 tiles high.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [4BPP Mode]", "Its 70 entries fit no width x height of at least 8 x 8 tiles."},
        {"8BPP raw map of no shape", rawMap(RawVerdictOf(R::NoSizeFits), 67, ColourMode::Bpp8, caption8),
         "The 67 tiles of \"/maps/level.raw\" fit no map at least 8 tiles wide and 8 tiles high.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [8BPP Mode]", "Its 67 entries fit no width x height of at least 8 x 8 tiles."},
        {"raw map that is a device",
         rawMap(RawVerdictOf(R::Unreadable, FileFault::NotARegularFile, "It is not a regular file."), 0,
                ColourMode::Bpp4, caption4),
         "Could not read \"/maps/level.raw\":\r\nIt is not a regular file (a device, a pipe or a folder).", B::Ok,
         I::Critical, "ERROR", "It is not a regular file."},
        {"raw map missing",
         rawMap(RawVerdictOf(R::Unreadable, FileFault::CannotOpen, "No such file or directory"), 0, ColourMode::Bpp4,
                caption4),
         "Could not read \"/maps/level.raw\":\r\nNo such file or directory", B::Ok, I::Critical, "ERROR",
         "No such file or directory"},

        // A compressed map: what its stream makes meets the raw rules with their boxes, and the
        // command line says what it decompresses to; a stream that is none says why and where.
        {"compressed map too long",
         packedMap(Compressed(RawVerdictOf(R::OutsideLengthLimits)), 8193, ColourMode::Bpp4, caption4),
         "I'm confused...\r\nThis file is to small or to big to be a TileMap!", B::Ok, I::Question,
         "ORVEL [4BPP Mode]", "A 4BPP map is 128 to 8192 bytes long; this file decompresses to 8193."},
        {"compressed map of half an entry",
         packedMap(Compressed(RawVerdictOf(R::NoSizeFits)), 1201, ColourMode::Bpp4, caption4),
         "\"/maps/level.bin.lz\" holds 1201 bytes, but a 4BPP TileMap has 2 bytes for every tile.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [4BPP Mode]",
         "Its 1201 bytes decompressed are not a whole number of 2-byte 4BPP entries."},
        {"compressed map of no shape",
         packedMap(Compressed(RawVerdictOf(R::NoSizeFits)), 67, ColourMode::Bpp8, caption8),
         "The 67 tiles of \"/maps/level.bin.lz\" fit no map at least 8 tiles wide and 8 tiles high.\r\n"
         "The TileMap was not changed.",
         B::Ok, I::Question, "ORVEL [8BPP Mode]",
         "Its 67 entries (67 bytes decompressed) fit no width x height of at least 8 x 8 tiles."},
        {"compressed map run-length",
         packedMap(StreamRefusedFor({0x30, 3, 0, 0}), 0, ColourMode::Bpp4, caption4),
         "Could not read \"/maps/level.bin.lz\" as an LZ77 stream:\r\nIts first byte (offset 0) is 0x30: it "
         "is run-length compressed, which ORVEL does not read. An LZ77 stream starts with 0x10.",
         B::Ok, I::Critical, "ERROR",
         "Its first byte (offset 0) is 0x30: it is run-length compressed, which ORVEL does not read. An LZ77 "
         "stream starts with 0x10."},
        {"compressed map that ends early",
         packedMap(StreamRefusedFor({0x10, 0x80, 0, 0, 0x00, 'a'}), 0, ColourMode::Bpp4, caption4),
         "Could not read \"/maps/level.bin.lz\" as an LZ77 stream:\r\nThe file ends early, in the item at "
         "offset 6 (0x6): its 6 bytes make 1 of the 128 bytes the header gives.",
         B::Ok, I::Critical, "ERROR",
         "The file ends early, in the item at offset 6 (0x6): its 6 bytes make 1 of the 128 bytes the header gives."},

        {"Sphere map taken", sphere(SphereVerdictOf(S::None)), "", B::Ok, I::Information, "", ""},
        {"Sphere map too wide", sphere(SphereVerdictOf(S::TooWide)), "Map is too wide!\r\nAborting...", B::Ok,
         I::Warning, "ORVEL", "Map is too wide!\r\nAborting..."},
        {"Sphere map too high", sphere(SphereVerdictOf(S::TooHigh)), "Map is too high!\r\nAborting...", B::Ok,
         I::Warning, "ORVEL", "Map is too high!\r\nAborting..."},
        {"Sphere map unreadable", sphere(SphereVerdictOf(S::Unreadable, "Permission denied")),
         "Could not read \"/maps/level.rmp\":\r\nPermission denied", B::Ok, I::Critical, "ERROR",
         "Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.situation);
        const auto &[box, reason] = c.said;
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.buttons, c.buttons);
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_EQ(box.title, QString::fromUtf8(c.title));
        // Compared on its own because box and reason part ways in several rows: 1201 bytes give a
        // box that names the file and says that the map was not changed, and a reason that just
        // says what is wrong with the length. Line breaks stay \r\n here; FileFailureLine turns
        // them into spaces when it makes a single line.
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
}

// Everything the command line says of its own: the help, every wrong use and the lines printed.
TEST(Messages, TheCommandLineSaysWhatItShould)
{
    using namespace Messages;
    // Printed lines end in \n, while the complaints that WrongUseLines or FileFailureLine wrap
    // have none. Values such as %1.BMP must come out untouched: inserting one value after another
    // with QString::arg would take a %1 inside a file name for a place to fill. Bank 14 is shown
    // as Pal E [15], in hexadecimal and then counted from 1 in two digits. 32x4 holds as many
    // tiles as 8x16, 128, but its height is under 8, so it is refused. ImportFailureLines starts
    // each line with "orvel: " and makes an empty list into empty text.
    const std::pair<QString, const char *> texts[] = {
        {VersionLine(), "ORVEL " ORVEL_VERSION_STRING "\n"},
        {UsageLine(), "Usage: orvel [options] [TILESET] [MAP]\n"},
        {ProgramDescription(),
         "ORVEL " ORVEL_VERSION_STRING ": an editor of Game Boy Advance background tile maps.\n"
         "\n"
         "  orvel [TILESET] [MAP] [--mode 4bpp|8bpp|8bpp-text] [--size WxH] [--screenblocks]\n"
         "      Starts the editor in the mode and opens the tile set, then the map at the size.\n"
         "      A .bmp, .dib, .gif or .png picture, or .4bpp, .8bpp, .4bpp.lz or .8bpp.lz tile\n"
         "      data, is the tile set; any other file is the map (.rmp: Sphere).\n"
         "      A map named *.lz is an LZ77 stream, wherever a command reads or writes one.\n"
         "  orvel --export-png TILESET MAP OUTPUT.png [--size WxH]\n"
         "        [--mode 4bpp|8bpp|8bpp-text] [--screenblocks] [--palette-map [--opacity N]]\n"
         "        [--palette FILE[:BANK]]...\n"
         "      Draws the map as the editor does and writes it as a PNG, 8 x 8 pixels a tile;\n"
         "      with palette files, in their colours (Real Colours).\n"
         "      Tile data is laid out 16 tiles a row.\n"
         "  orvel --sizes MAP [--mode 4bpp|8bpp|8bpp-text]\n"
         "      Prints the sizes the raw map can take, one a line (30x20).\n"
         "  orvel --import-rmp MAP.rmp OUTPUT.raw\n"
         "      Writes the first layer of a Sphere map as a raw 4BPP map and prints its size.\n"
         "  orvel --convert-map MAP OUTPUT [--mode 4bpp|8bpp|8bpp-text]\n"
         "      Reads MAP as the editor opens a raw map and writes its entries, in their order,\n"
         "      to OUTPUT: compressed, decompressed or copied as the two names say.\n"
         "  orvel --import-picture PICTURE TILESET.png MAP PALETTE...\n"
         "        [--mode 4bpp|8bpp|8bpp-text] [--screenblocks] [--no-flips] [--blank-first]\n"
         "        [--keep-numbers] [--colour-zero RRGGBB] [--tileset-width N]\n"
         "        [--add-to TILESET [--palette FILE[:BANK]]...]\n"
         "      Makes a tile set, a map and palette files (.pal, .gbapal, .bin) of a picture,\n"
         "      all checked before any is written, then writes all of them or none. Prints\n"
         "      \"N tiles, B banks, C colours\" (8bpp and 8bpp-text: \"N tiles, C colours\").\n"
         "\n"
         "These five commands need no display. Exit status: 0 done; 1 a file that cannot be\n"
         "read or written, or that is refused; 2 a wrong use of the options."},
        {HelpOptionHelp(), "Shows this help."},
        {VersionOptionHelp(), "Shows the version."},
        {ExportPngOptionHelp(), "Draws MAP from TILESET and writes the picture to OUTPUT.png."},
        {SizeOptionHelp(), "The map's width x height in tiles, one of its --sizes (default: the first)."},
        {ModeOptionHelp(), "Map entries of 2 bytes with 16-colour tiles (4bpp, the default), of 1 byte (8bpp), "
                           "or of 2 bytes with 256-colour tiles (8bpp-text)."},
        {ScreenblocksOptionHelp(), "MAP is stored in 32x32-tile screenblocks, as the console keeps backgrounds of "
                                   "64x32, 32x64 and 64x64 tiles (16-bit entries only)."},
        {PaletteMapOptionHelp(), "Exports the palette map instead: every cell tinted by its palette (4bpp only)."},
        {OpacityOptionHelp(), "The strength of the palette tint: 75 to 205 in steps of 10 (default 95)."},
        {SizesOptionHelp(), "Prints the sizes MAP can take, one a line."},
        {ImportRmpOptionHelp(), "Writes the first layer of the Sphere map MAP.rmp to OUTPUT.raw."},
        {ConvertMapOptionHelp(), "Writes the map MAP to OUTPUT, LZ77-compressed where a name ends in .lz."},
        {ImportPictureOptionHelp(), "Imports PICTURE as the tile set TILESET.png, the map MAP and the palette files "
                                    "PALETTE."},
        {NoFlipsOptionHelp(), "The import matches tiles without their mirrors (16-bit entries only)."},
        {BlankFirstOptionHelp(), "The import makes tile 0 all colour 0, for the blank cells."},
        {KeepNumbersOptionHelp(), "The import keeps an indexed picture's colour numbers as the console's."},
        {ColourZeroOptionHelp(), "The import's colour 0, the transparent one, such as ff00ff (default: entry 0 of an "
                                 "indexed picture's table, else the top-left pixel's colour)."},
        {TileSetWidthOptionHelp(), "Tiles a row of the imported tile set: 1, 2, 4, 8, 16, 32 or 64 (default 16)."},
        {AddToOptionHelp(), "The import adds to the tiles and the palette of TILESET, with the palette files of "
                            "--palette, and keeps its width."},

        {MoreThanOneCommand(),
         "Give one command: --export-png, --sizes, --import-rmp, --convert-map or --import-picture."},
        {NoCommandGiven(), "No command given."},
        {EditorFilesWrong(), "The editor takes at most TILESET and MAP."},
        {EditorTileSetsTwice(QStringLiteral("a.png"), QStringLiteral("%1.BMP")),
         "The editor takes one TILESET and one MAP, but 'a.png' and '%1.BMP' are both tile sets."},
        {EditorMapsTwice(QStringLiteral("tiles"), QStringLiteral("m.raw")),
         "The editor takes one TILESET and one MAP, but 'tiles' and 'm.raw' are both maps: "
         "a TILESET ends in .bmp, .dib, .gif, .png, .4bpp, .8bpp, .4bpp.lz or .8bpp.lz."},
        {ExportPngFilesWrong(), "--export-png takes TILESET MAP OUTPUT.png."},
        {ExportOutputNotPng(QStringLiteral("/out/picture.bmp")),
         "--export-png writes a PNG: OUTPUT must end in .png, not '/out/picture.bmp'."},
        {SizesFilesWrong(), "--sizes takes one MAP."},
        {ImportRmpFilesWrong(), "--import-rmp takes MAP.rmp OUTPUT.raw."},
        {ConvertMapFilesWrong(), "--convert-map takes MAP OUTPUT."},
        {SizeWithoutExportOrMap(), "--size is an option of --export-png, and of the editor with a MAP."},
        {SizeValueWrong(QStringLiteral("30*20")), "--size takes WxH in tiles, such as 30x20, not '30*20'."},
        {ModeOfImportRmp(), "--mode is not an option of --import-rmp, which writes 4bpp maps."},
        {ModeValueWrong(QStringLiteral("16bpp")), "--mode takes 4bpp, 8bpp or 8bpp-text, not '16bpp'."},
        {ScreenblocksWithoutExportOrEditor(),
         "--screenblocks is an option of --export-png, of --import-picture and of the editor."},
        {ScreenblocksOf8Bpp(), "--screenblocks needs 16-bit entries: --mode 4bpp or 8bpp-text, not 8bpp."},
        {PaletteMapWithoutExport(), "--palette-map is an option of --export-png."},
        {PaletteMapOf8Bpp(), "--palette-map needs --mode 4bpp: 8bpp entries carry no palette."},
        {PaletteMapOf8BppText(), "--palette-map needs --mode 4bpp: 256-colour tiles take no palette."},
        {OpacityWithoutPaletteMap(), "--opacity is an option of --palette-map."},
        {OpacityValueWrong(QStringLiteral("+95")), "--opacity takes 75 to 205 in steps of 10, not '+95'."},
        {PaletteOptionHelp(), "Places a palette file (.pal, .gbapal, .bin, .png, .bmp, .gif) at BANK (0 to 15, "
                              "default 0): the export draws in the console's colours, the import adds to those "
                              "colours; give it again for more files, placed in order."},
        {PaletteWithoutExport(), "--palette goes with --export-png, and with --add-to of --import-picture."},
        {PaletteBankWrong(QStringLiteral("16")), "--palette places a file at bank 0 to 15, not '16'."},
        {TileSetNotIndexed(), "The TileSet has no colour numbers: only a PNG, BMP or GIF with a colour table, or "
                              "tile data, can be drawn in a palette's colours."},
        {TileDataHasNoPalette(), "Tile data holds no palette of its own: its colours show as greys until a "
                                 "palette file is opened."},
        {NoPalettePlaced(), "No palette is placed: open a palette file, or use the TileSet's own palette."},
        {BanksWithoutColours({14}), "No palette placed gives colours of Pal E [15]: the check pattern stands for them."},
        {BanksWithoutColours({0, 2, 13}), "No palette placed gives colours of Pal 0 [01], Pal 2 [03] and Pal D [14]: "
                                          "the check pattern stands for them."},
        {FileFailureLine(CommandFile::Palette, QStringLiteral("/art/title.pal"), QStringLiteral("Line 1 is wrong.")),
         "orvel: palette '/art/title.pal': Line 1 is wrong.\n"},

        {WrongUseLines(QStringLiteral("Unknown option 'bogus'.")),
         "orvel: Unknown option 'bogus'.\nTry 'orvel --help' for more information.\n"},
        {WrongUseLines(QStringLiteral("100% %1 wrong")), "orvel: 100% %1 wrong\nTry 'orvel --help' for more information.\n"},
        {FileFailureLine(CommandFile::TileSet, QStringLiteral("/art/odd.png"),
                         TileSetNotMultipleOfEight(100, 64).text),
         "orvel: tile set '/art/odd.png': Your TileSet's width and height should be a multiple of eight. "
         "[Current TileSet: Width = 100px | Height = 64px]\n"},
        {FileFailureLine(CommandFile::Map, QStringLiteral("/maps/%1.raw"), QStringLiteral("No such file or directory")),
         "orvel: map '/maps/%1.raw': No such file or directory\n"},
        {FileFailureLine(CommandFile::SphereMap, QStringLiteral("/maps/a.rmp"), SphereMapTooHigh().text),
         "orvel: Sphere map '/maps/a.rmp': Map is too high! Aborting...\n"},
        {FileFailureLine(CommandFile::Output, QStringLiteral("/out/a.png"), QStringLiteral("Permission denied")),
         "orvel: output '/out/a.png': Permission denied\n"},
        {FileFailureLine(CommandFile::SphereMap, QStringLiteral("/maps/big.rmp"),
                         MapCannotBeOpenedAgain(131072, ColourMode::Bpp4)),
         "orvel: Sphere map '/maps/big.rmp': This TileMap will be saved as 131072 bytes, but a 4BPP TileMap file "
         "must be 128 to 8192 bytes long and give a width and height of 8 or more, so ORVEL cannot open it again.\n"},
        {SizeNotOfMapLine({32, 4}, QStringLiteral("/maps/level.raw"), {{8, 16}, {16, 8}}),
         "orvel: --size 32x4 does not fit map '/maps/level.raw', which takes 8x16, 16x8.\n"},
        {SizeLine({30, 20}), "30x20\n"},

        {ImportPictureFilesWrong(), "--import-picture takes PICTURE TILESET.png MAP PALETTE..., one PALETTE or more."},
        {ImportTileSetNotPng(QStringLiteral("/art/tiles.bmp")),
         "--import-picture writes the tile set as a PNG: TILESET must end in .png, not '/art/tiles.bmp'."},
        {ImportPaletteEnding(QStringLiteral("%1.act")),
         "--import-picture writes a PALETTE as .pal (JASC-PAL), .gbapal or .bin, not '%1.act'."},
        {OptionOfImportPicture(QStringLiteral("blank-first")), "--blank-first is an option of --import-picture."},
        {NoFlipsOf8Bpp(), "--no-flips needs 16-bit entries: 8bpp entries have no mirror bits."},
        {ColourZeroValueWrong(QStringLiteral("red")),
         "--colour-zero takes RRGGBB, six hexadecimal digits such as ff00ff, not 'red'."},
        {TileSetWidthValueWrong(QStringLiteral("12")), "--tileset-width takes 1, 2, 4, 8, 16, 32 or 64 tiles, not '12'."},
        {TileSetWidthWhenAdding(),
         "--tileset-width cannot go with --add-to: the tile set keeps the width of the one added to."},
        {KeepNumbersWhenAdding(), "--keep-numbers cannot go with --add-to: the palette added to numbers the colours."},
        {AddToWithoutTileSet(), "--add-to takes the TILESET to add to."},
        {ImportFailureLines({QStringLiteral("Could not import \"a.png\":"), QStringLiteral("100% wrong.")}),
         "orvel: Could not import \"a.png\":\norvel: 100% wrong.\n"},
        {ImportFailureLines({}), ""},
        {ImportSummaryLines(QStringLiteral("5 tiles, 1 banks, 9 colours")), "5 tiles, 1 banks, 9 colours\n"},
    };
    // EXPECT keeps one wrong text from hiding the next. There is no situation to trace; a failure
    // shows the two texts, which is enough to find the row. The version is joined into the
    // expected literals from ORVEL_VERSION_STRING, so a new version number needs no change here. A
    // renamed option does: it can appear in the program description, in help texts and in the
    // complaints about wrong use, and each of those rows has to follow.
    for (const auto &[said, expected] : texts)
        EXPECT_EQ(said, QString::fromUtf8(expected));
}

} // namespace
