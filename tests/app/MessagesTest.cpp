// Every message box of the editor: text, buttons, icon and title, held here word for word.
#include "app/Messages.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
    const char *situation;
    MsgRequest request;
    const char *text;
    MsgButtons buttons;
    MsgIcon icon;
    const char *title;
};

TEST(Messages, EveryBoxSaysWhatItShould)
{
    using namespace Messages;
    using B = MsgButtons;
    using I = MsgIcon;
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
        {"4BPP tiles", TileSetTooManyTiles(ColourMode::Bpp4, 256, 264),
         "A 4BPP TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", B::Ok,
         I::Information, "INFO"},
        {"8BPP tiles", TileSetTooManyTiles(ColourMode::Bpp8, 136, 128),
         "A 8BPP TileSet can't have more than 256 tiles.\r\nYour TileSet has 272 tiles.", B::Ok,
         I::Information, "INFO"},
        {"8BPP Text tiles", TileSetTooManyTiles(ColourMode::Bpp8Text, 256, 264),
         "A 8BPP Text TileSet can't have more than 1024 tiles.\r\nYour TileSet has 1056 tiles.", B::Ok,
         I::Information, "INFO"},
        {"largest header", TileSetTooManyTiles(ColourMode::Bpp8, 0xFFFFFFF8ll, 0xFFFFFFF8ll),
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
         "ORVEL opens TileSet images (*.bmp, *.dib, *.gif, *.png) and TileMaps (*.raw, *.tmap, *.rmp).",
         B::Ok, I::Information, "INFO"},
        {"map before tile set", MapNeedsTileSet(QStringLiteral("/a/m.raw")),
         "\"/a/m.raw\" was not opened:\r\nA TileMap can be opened once a TileSet is loaded.", B::Ok,
         I::Information, "INFO"},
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
    };
    for (const Expected &e : boxes) {
        SCOPED_TRACE(e.situation);
        EXPECT_EQ(e.request.text, QString::fromUtf8(e.text));
        EXPECT_EQ(e.request.buttons, e.buttons);
        EXPECT_EQ(e.request.icon, e.icon);
        EXPECT_EQ(e.request.title, QString::fromUtf8(e.title));
    }
}

} // namespace
