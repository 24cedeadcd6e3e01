#pragma once
// Every message box of the editor, in one place: one function for each box, giving its text,
// buttons, icon and title. The variable parts (sizes, counts, paths) are the parameters. Then what
// each file reader's verdict means, for the window and the command line alike, and the command
// line's own texts. Qt Core only: the texts serve the window and a window-free command line.
#include "app/MessageRequest.h"
#include "app/NumberRequest.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"

#include <QList>
#include <QStringList>
#include <vector>

struct Lz77Decoded;
struct PaletteRead;
struct RawMapRead;
struct SphereImport;
struct TileDataRead;
struct TileSetRead;

namespace Messages {

// ---- Tile set loading --------------------------------------------------------------------------
// Asked before a new tile set replaces the one loaded (and clears the map): save first?
MsgRequest SaveBeforeNewTileSet();
// Asked when the user wanted that save but it did not happen: load anyway?
MsgRequest LoadTileSetWithoutSaving();
// A tile set whose sides are not multiples of 8 pixels, as its header gives them.
MsgRequest TileSetNotMultipleOfEight(qint64 width, qint64 height);
// A tile set of more tiles than the mode allows, tileCount as the reader counted them.
MsgRequest TileSetTooManyTiles(ColourMode mode, qint64 tileCount);
// A tile set whose picture cannot be read or decoded.
MsgRequest InvalidPicture();

// ---- Console tile data ------------------------------------------------------------------------
// How many tiles a row tile data is laid out in, the width offered first.
NumberRequest TileDataWidthQuestion(int offered);

// ---- Colour mode switching ---------------------------------------------------------------------
// Asked before a mode switch clears the map of a loaded tile set.
MsgRequest ModeSwitchClearsMap();
// Asked before a switch to 8BPP drops a tile set of more than 256 tiles.
MsgRequest TileSetTooBigFor8Bpp();

// ---- Raw map files -----------------------------------------------------------------------------
// A raw map file outside the mode's length limits; the title is the window caption.
MsgRequest RawMapWrongLength(const QString &baseCaption);
// A raw map file within the limits whose entries make no size of the list: an odd length of
// 16-bit entries, or an entry count with no width and height of 8 or more. The title is the window caption.
MsgRequest RawMapHasNoSize(const QString &baseCaption, const QString &path, qint64 length,
                           ColourMode mode);
// A compressed map whose LZ77 stream is refused: why, and where in the file.
MsgRequest Lz77StreamRefused(const Lz77Decoded &decoded, const QString &path);
// A map file that cannot be opened or read, with the system's reason.
MsgRequest FileUnreadable(const QString &path, const QString &reason);
// A tile set or map path that names a device, a pipe or a folder: reading it could never end.
MsgRequest NotRegularFile(const QString &path);
// Asked when the chosen save target is held by another program: choose another place?
MsgRequest SaveTargetInUse();
// Asked before a save whose file the raw open would refuse in the mode: one outside the mode's
// length limits, or whose entries give no width and height of 8 or more. Save it anyway?
MsgRequest SaveMapThatCannotBeOpened(qint64 length, ColourMode mode);
// That question's first sentence alone, which the Sphere import on the command line refuses with.
QString MapCannotBeOpenedAgain(qint64 length, ColourMode mode);
// Said after the map was written completely.
MsgRequest TileMapSaved();
// Asked when Screenblock Order is ticked (toScreenblocks) or cleared while the map is one that
// the two orders lay out differently: read its entries again in the new order, keep it as it is
// shown, or leave the option alone?
MsgRequest ReadMapInNewOrder(bool toScreenblocks);
// A save that failed; the old file is left as it was.
MsgRequest SaveFailed(const QString &path, const QString &reason);
// Asked when a typed file name, once given its extension, names a file that exists.
MsgRequest ReplaceExistingFile(const QString &fileName, const QString &dialogTitle);
// Asked on closing while the map has changes that are not saved.
MsgRequest SaveChangesBeforeClosing();

// ---- Sphere map import -------------------------------------------------------------------------
// A layer width of 0 or 512 and more, or a file without the layer marker.
MsgRequest SphereMapTooWide();
// A layer height of 0 or 512 and more.
MsgRequest SphereMapTooHigh();

// ---- Map view ----------------------------------------------------------------------------------
// Asked once per render when the map names tiles the tile set does not have: replace or cancel?
MsgRequest ReplaceMissingTiles();
// Shown when Enter is pressed in the height box, before the typed size is applied.
MsgRequest SizeEnteredInHeightBox();

// ---- Palettes ----------------------------------------------------------------------------------
// Said after every entry of the map was given one palette.
MsgRequest AllPalettesChanged(int palette);

// ---- Files opened without a dialog: recent, dropped, given on the command line -----------------
// A recent file that is not there any more; it leaves the list.
MsgRequest RecentFileGone(const QString &path, const QString &reason);
// A dropped file whose ending names no kind the editor opens; the endings it does open follow.
MsgRequest FileKindUnknown(const QString &path);
// A map offered before a tile set is loaded.
MsgRequest MapNeedsTileSet(const QString &path);
// A Sphere map offered in 8BPP mode.
MsgRequest SphereMapNeeds4Bpp(const QString &path);
// A size asked for on the command line that the opened map's size list lacks: the sizes it has,
// and the size it is shown at instead.
MsgRequest SizeNotInList(const QString &path, MapSize size, const std::vector<MapSize> &sizes, MapSize shown);

// ---- Reloading the tile set --------------------------------------------------------------------
// A reload the tile set checks refused; why holds the refusal Open TileSet would show.
MsgRequest TileSetNotReloaded(const QString &path, const MsgRequest &why);
// A reload whose tile set lacks tiles the map uses: tile highestTile, with tileCount tiles.
MsgRequest ReloadedTileSetLacksMapTiles(const QString &path, int highestTile, qint64 tileCount);

// ---- Palette files and the console's colours (MessagesPalettes.cpp) ----------------------------
// A palette file refused: the file, the line where there is one, and why.
MsgRequest PaletteRefusal(const PaletteRead &read, const QString &path);
// A palette file named, with why it was not taken.
struct PaletteLeftOut {
    QString path;
    QString reason;
};
// The files kept for the tile set at tileSetPath that are gone or refused by now, in one box.
MsgRequest PalettesLeftOut(const QString &tileSetPath, const QList<PaletteLeftOut> &files);
// A placed file read again and refused: its colours read before are kept.
MsgRequest PaletteNotReloaded(const QString &path, const QString &reason);
// Why the tile set cannot be drawn in a palette's colours, for the tips of the entries that need
// it and the command line's --palette.
QString TileSetNotIndexed();
// The tip of Real Colours while no file is placed.
QString NoPalettePlaced();
// Use TileSet Palette's tip while the tile set is tile data.
QString TileDataHasNoPalette();
// The map's tip over a cell whose pixels lack the colours of these banks (0 to 15, ascending).
QString BanksWithoutColours(const QList<int> &banks);

// ---- Importing a picture (MessagesImport.cpp) -------------------------------------------------
// The picture dialog's title, and the save dialogs of its outputs.
QString ImportDialogTitle();
QString SaveImportedTileSetTitle();
QString SaveImportedMapTitle();
QString SaveImportedPaletteTitle();
// The filters of the outputs' file dialogs: PNG, and the palette endings the import writes.
QString ImportedTileSetFilter();
QString ImportedPaletteFilter();
// An import refused, or whose files could not be written: the heading naming the picture, then
// the reasons, a line each.
MsgRequest ImportFailed(const QStringList &headingAndReasons);
// Asked once before an import replaces files that exist, naming them all: go on?
MsgRequest ImportReplacesFiles(const QStringList &paths);
// A colour 0 typed that is not six hexadecimal digits.
QString ColourZeroNotHex(const QString &typed);

// ---- What a reader's verdict on a file means ---------------------------------------------------
// The box the window shows for a file its reader refused; an empty text for a file it took.
// Open TileSet's, for a tile set read for the mode.
MsgRequest TileSetRefusal(const TileSetRead &read, const QString &path, ColourMode mode);
// The raw open's, for a map of length bytes (read.length: a compressed map's bytes as its stream
// makes them) read for the mode; the title is the window caption.
MsgRequest RawMapRefusal(const RawMapRead &read, const QString &path, qint64 length, ColourMode mode,
                         const QString &baseCaption);
// The Sphere import's.
MsgRequest SphereMapRefusal(const SphereImport &import, const QString &path);
// Open TileSet's, for tile data read for the mode: the tile limit's box as for a picture, the
// others naming the file.
MsgRequest TileDataRefusal(const TileDataRead &read, const QString &path, ColourMode mode);

// The reason the command line gives for the same verdict, after naming the file itself: the
// box's text where that says it, the system's words alone where the box would name the file
// again, and more detail where the box has only the editor's short words. Empty for a file taken.
QString TileSetRefusalReason(const TileSetRead &read, const QString &path, ColourMode mode);
QString RawMapRefusalReason(const RawMapRead &read, qint64 length, ColourMode mode);
QString SphereMapRefusalReason(const SphereImport &import, const QString &path);
QString TileDataRefusalReason(const TileDataRead &read, ColourMode mode);

// ---- The command line --------------------------------------------------------------------------
// The files the commands read and write, as a failure names them.
enum class CommandFile { TileSet, Map, SphereMap, Palette, Output };

// What --version prints: "ORVEL 1.1" and the line's end.
QString VersionLine();
// The first line of --help, naming the program as a user types it.
QString UsageLine();
// The help's description of the program, its commands and its exit statuses.
QString ProgramDescription();
// What each option does, as --help lists it.
QString HelpOptionHelp();
QString VersionOptionHelp();
QString ExportPngOptionHelp();
QString SizeOptionHelp();
QString ModeOptionHelp();
QString ScreenblocksOptionHelp();
QString PaletteMapOptionHelp();
QString OpacityOptionHelp();
QString SizesOptionHelp();
QString ImportRmpOptionHelp();
QString ConvertMapOptionHelp();
QString ImportPictureOptionHelp();
QString NoFlipsOptionHelp();
QString BlankFirstOptionHelp();
QString KeepNumbersOptionHelp();
QString ColourZeroOptionHelp();
QString TileSetWidthOptionHelp();
QString AddToOptionHelp();

// Why the arguments make no valid command.
QString MoreThanOneCommand();
QString NoCommandGiven();
QString EditorFilesWrong();
// Two files of one kind given to the editor, named as they were given.
QString EditorTileSetsTwice(const QString &first, const QString &second);
QString EditorMapsTwice(const QString &first, const QString &second);
QString ExportPngFilesWrong();
QString ExportOutputNotPng(const QString &output);
QString SizesFilesWrong();
QString ImportRmpFilesWrong();
QString ConvertMapFilesWrong();
QString SizeWithoutExportOrMap();
QString SizeValueWrong(const QString &value);
QString ModeOfImportRmp();
QString ModeValueWrong(const QString &value);
QString ScreenblocksWithoutExportOrEditor();
QString ScreenblocksOf8Bpp();
QString PaletteMapWithoutExport();
QString PaletteMapOf8Bpp();
QString PaletteMapOf8BppText();
QString OpacityWithoutPaletteMap();
QString OpacityValueWrong(const QString &value);
// --import-picture's files and options.
QString ImportPictureFilesWrong();
QString ImportTileSetNotPng(const QString &tileSet);
QString ImportPaletteEnding(const QString &palette);
// An option of the import, "no-flips", given to another command.
QString OptionOfImportPicture(const QString &option);
QString NoFlipsOf8Bpp();
QString ColourZeroValueWrong(const QString &value);
QString TileSetWidthValueWrong(const QString &value);
QString TileSetWidthWhenAdding();
QString KeepNumbersWhenAdding();
QString AddToWithoutTileSet();
// --palette: its help, given to another command than --export-png, and a bank past 15.
QString PaletteOptionHelp();
QString PaletteWithoutExport();
QString PaletteBankWrong(const QString &value);

// The lines printed. A wrong use: the reason and a pointer to --help, on two lines.
QString WrongUseLines(const QString &reason);
// A file that cannot be read or written, or that is refused, on one line: "orvel: map
// 'level.raw': reason". A reason of several lines (a box's text) runs on with spaces.
QString FileFailureLine(CommandFile file, const QString &path, const QString &reason);
// A --size the map cannot take, with the sizes it can.
QString SizeNotOfMapLine(MapSize size, const QString &path, const std::vector<MapSize> &sizes);
// One size, as --sizes lists them and --import-rmp reports the layer's: "30x20".
QString SizeLine(MapSize size);
// The import's refusal or failure, a line each as the window shows them: "orvel: Could not
// import "title.png":" then the reason.
QString ImportFailureLines(const QStringList &lines);
// What the import found, as the window shows it before writing, and the line's end.
QString ImportSummaryLines(const QString &summary);

} // namespace Messages
