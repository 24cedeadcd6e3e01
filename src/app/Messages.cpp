// The texts, buttons, icons and titles of every message box.
#include "app/Messages.h"
#include "app/MessageText.h"

#include "app/FileKinds.h"
#include "mapdata/Captions.h"
#include "mapdata/KeepRatioSizes.h"
#include "mapdata/Lz77.h"
#include "mapdata/RawMapFile.h"

#include <QDir>
#include <QStringList>

namespace Messages {
using messagetext::lines;
using messagetext::shownPath;

// Builds a box as a plain value and shows nothing; the caller passes it to MsgBox and acts on the
// answer. The braces fill MsgRequest by position, as text, buttons, icon and title, so reordering
// its fields would affect every function here that returns such a list.
MsgRequest SaveBeforeNewTileSet()
{
    return {lines({QStringLiteral("Loading a (new) TileSet will clear the TileMap."),
                   QStringLiteral("Do you want to save the TileMap before loading a new TileSet?")}),
            MsgButtons::YesNoCancel, MsgIcon::Information, QStringLiteral("INFO")};
}

// With Yes and No only, MsgBox reports a box closed by Escape as No, which here means not loading
// the TileSet.
MsgRequest LoadTileSetWithoutSaving()
{
    return {lines({QStringLiteral("You said you wanted to save your TileMap, but you didn't!"),
                   QStringLiteral("Do you still want to continue loading the TileSet?")}),
            MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("WARNING")};
}

// Only reports the two pixel sizes it is given; the test for a multiple of eight is the caller's.
MsgRequest TileSetNotMultipleOfEight(qint64 width, qint64 height)
{
    return {lines({QStringLiteral("Your TileSet's width and height should be a multiple of eight."),
                   QStringLiteral("[Current TileSet: Width = %1px | Height = %2px]").arg(width).arg(height)}),
            MsgButtons::Ok, MsgIcon::Information, QStringLiteral("INFO")};
}

// The name and the limit both come from the mode, so the text cannot quote one mode's limit under
// another's name.
MsgRequest TileSetTooManyTiles(ColourMode mode, qint64 tiles)
{
    return {lines({QStringLiteral("A %1 TileSet can't have more than %2 tiles.").arg(ModeName(mode)).arg(MaxTiles(mode)),
                   QStringLiteral("Your TileSet has %1 tiles.").arg(tiles)}),
            MsgButtons::Ok, MsgIcon::Information, QStringLiteral("INFO")};
}

MsgRequest InvalidPicture()
{
    return {QStringLiteral("Invalid picture!"), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ORVEL")};
}

// Closing the box counts as No, so the map is cleared only on a clear Yes.
MsgRequest ModeSwitchClearsMap()
{
    return {QStringLiteral("Doing this will clear the TileMap, are you sure you want to continue?"),
            MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("Warning!")};
}

MsgRequest TileSetTooBigFor8Bpp()
{
    return {lines({QStringLiteral("The loaded TileSet is to big for 8BPP Mode."),
                   QStringLiteral("The loaded TileSet and TileMap will be cleared, are you sure you want to continue?")}),
            MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("Warning!")};
}

MsgRequest RawMapWrongLength(const QString &baseCaption)
{
    return {lines({QStringLiteral("I'm confused..."),
                   QStringLiteral("This file is to small or to big to be a TileMap!")}),
            MsgButtons::Ok, MsgIcon::Question, baseCaption};
}

// Picks one of two reasons for the refusal. An odd length in a mode with 16-bit entries cannot be
// whole tiles, so it is tested first: 4097 bytes are reported as bytes. An even 4098 bytes are
// reported as 2049 tiles, after the division by the entry size. In a mode with one byte for each
// entry an odd length is no fault in itself, so the second reason is given.
MsgRequest RawMapHasNoSize(const QString &baseCaption, const QString &path, qint64 length,
                           ColourMode mode)
{
    // Looks like its sibling above, the other refusal of a raw file.
    const QString reason = HasSixteenBitEntries(mode) && length % 2 != 0
        ? QStringLiteral("\"%1\" holds %2 bytes, but a %3 TileMap has 2 bytes for every tile.")
              .arg(shownPath(path))
              .arg(length)
              .arg(ModeName(mode))
        : QStringLiteral("The %1 tiles of \"%2\" fit no map at least 8 tiles wide and 8 tiles high.")
              .arg(length / BytesPerEntry(mode))
              .arg(shownPath(path));
    return {lines({reason, QStringLiteral("The TileMap was not changed.")}), MsgButtons::Ok,
            MsgIcon::Question, baseCaption};
}

// The text comes whole from Lz77RefusalText, so this is meant for a stream whose decoding was
// refused; only the buttons, icon and title are set here.
MsgRequest Lz77StreamRefused(const Lz77Decoded &decoded, const QString &path)
{
    // A file that could not be read, as its sibling below says it.
    return {Lz77RefusalText(decoded, path), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
}

// The reason becomes a line of its own, exactly as passed, so it should read as a full sentence.
MsgRequest FileUnreadable(const QString &path, const QString &reason)
{
    return {lines({QStringLiteral("Could not read \"%1\":").arg(shownPath(path)), reason}), MsgButtons::Ok,
            MsgIcon::Critical, QStringLiteral("ERROR")};
}

// Goes through FileUnreadable so that both refusals keep the same first line, icon and title.
MsgRequest NotRegularFile(const QString &path)
{
    return FileUnreadable(path, QStringLiteral("It is not a regular file (a device, a pipe or a folder)."));
}

// The empty QString in the list makes a blank line between the advice and the question. Yes means
// choosing another place to save, not trying the same file again.
MsgRequest SaveTargetInUse()
{
    return {lines({QStringLiteral("The file you want to save to is currently in use."),
                   QStringLiteral("Close the file or program it's opened in and try again."), QString(),
                   QStringLiteral("Or, do you want to select a new location to save to?")}),
            MsgButtons::YesNo, MsgIcon::Warning, QStringLiteral("ERROR")};
}

// Returns bare text, not a box, so that it can be used without the question
// SaveMapThatCannotBeOpened adds. The shortest and longest lengths are looked up for the mode, so
// the numbers follow the limits set for raw map files.
QString MapCannotBeOpenedAgain(qint64 length, ColourMode mode)
{
    const RawMapLengthLimits limits = RawMapLengthLimitsFor(mode);
    return QStringLiteral("This TileMap will be saved as %1 bytes, but a %2 TileMap file must be %3 to %4 "
                          "bytes long and give a width and height of 8 or more, so ORVEL cannot open it again.")
        .arg(length)
        .arg(ModeName(mode))
        .arg(limits.shortest)
        .arg(limits.longest);
}

// Yes saves the file in spite of the warning; No, or closing the box, does not.
MsgRequest SaveMapThatCannotBeOpened(qint64 length, ColourMode mode)
{
    return {lines({MapCannotBeOpenedAgain(length, mode), QStringLiteral("Save it anyway?")}), MsgButtons::YesNo,
            MsgIcon::Warning, QStringLiteral("WARNING")};
}

MsgRequest TileMapSaved()
{
    return {QStringLiteral("TileMap was saved successfully!"), MsgButtons::Ok, MsgIcon::None,
            QStringLiteral("INFO")};
}

// The flag names the order being switched to. Both answers end with a map stored in that order:
// Yes reads the same entries anew, so the picture may change, while No keeps the picture, so the
// stored order of the entries may change. Cancel is the third way out, and closing the box counts
// as Cancel.
MsgRequest ReadMapInNewOrder(bool toScreenblocks)
{
    const QString question = toScreenblocks ? QStringLiteral("Read the TileMap again in screenblock order?")
                                            : QStringLiteral("Read the TileMap again row by row?");
    const QString stored = toScreenblocks ? QStringLiteral("in screenblock order") : QStringLiteral("row by row");
    return {lines({question, QString(),
                   QStringLiteral("Yes shows its entries where a file stored %1 puts them.").arg(stored),
                   QStringLiteral("No keeps the TileMap as it is shown; it will be saved %1.").arg(stored)}),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("ORVEL")};
}

MsgRequest SaveFailed(const QString &path, const QString &reason)
{
    return {lines({QStringLiteral("Could not save the TileMap to \"%1\":").arg(shownPath(path)), reason}),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
}

// The caller passes the title of its own dialog, so the question appears under the same title. The
// name is shown as given, without shownPath.
MsgRequest ReplaceExistingFile(const QString &fileName, const QString &dialogTitle)
{
    return {lines({QStringLiteral("%1 already exists.").arg(fileName),
                   QStringLiteral("Do you want to replace it?")}),
            MsgButtons::YesNo, MsgIcon::Warning, dialogTitle};
}

// Needs all three buttons: closing this box counts as Cancel, which the caller can tell apart from
// No.
MsgRequest SaveChangesBeforeClosing()
{
    return {QStringLiteral("Save changes to the TileMap before closing?"), MsgButtons::YesNoCancel,
            MsgIcon::Warning, QStringLiteral("ORVEL")};
}

MsgRequest SphereMapTooWide()
{
    return {lines({QStringLiteral("Map is too wide!"), QStringLiteral("Aborting...")}), MsgButtons::Ok,
            MsgIcon::Warning, QStringLiteral("ORVEL")};
}

MsgRequest SphereMapTooHigh()
{
    return {lines({QStringLiteral("Map is too high!"), QStringLiteral("Aborting...")}), MsgButtons::Ok,
            MsgIcon::Warning, QStringLiteral("ORVEL")};
}

// No, or closing the box, stands for cancelling the load, as the last line tells the user.
MsgRequest ReplaceMissingTiles()
{
    return {lines({QStringLiteral("The TileMap is refering to a Tile No. > amount of tiles in the TileSet."),
                   QStringLiteral("Do you want to replace this with the first tile?"),
                   QStringLiteral("(If not, the loading will be canceled.)")}),
            MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("INFO")};
}

MsgRequest SizeEnteredInHeightBox()
{
    return {QStringLiteral("YUP"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("ORVEL")};
}

MsgRequest AllPalettesChanged(int palette)
{
    return {QStringLiteral("All palettes changed to: Pal ") + PaletteDigit(palette), MsgButtons::Ok,
            MsgIcon::Information, QStringLiteral("Info")};
}

// The text says the entry is already off the list, but nothing is removed here; the caller has to
// do that itself.
MsgRequest RecentFileGone(const QString &path, const QString &reason)
{
    return {lines({QStringLiteral("Could not open \"%1\":").arg(shownPath(path)), reason,
                   QStringLiteral("It was taken off the list of recent files.")}),
            MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR")};
}

namespace {
// The common frame for files turned away before opening. It uses the information icon, unlike
// FileUnreadable, which reports a failed read as critical.
MsgRequest notOpened(const QString &path, const QString &reason)
{
    return {lines({QStringLiteral("\"%1\" was not opened:").arg(shownPath(path)), reason}), MsgButtons::Ok,
            MsgIcon::Information, QStringLiteral("INFO")};
}

// The endings of the tile set kinds (maps false) or of the map kinds, as "*.raw, *.tmap".
QString endingPatterns(bool maps)
{
    // Built from the FileKindRows table, so an ending added there shows up in the message without
    // a change here. Each ending brings its own dot: ".raw" becomes "*.raw".
    QStringList patterns;
    for (const FileKindRow &row : FileKindRows())
        if (row.isMap == maps)
            for (const QString &ending : row.endings)
                patterns << QLatin1Char('*') + ending;
    return patterns.join(QStringLiteral(", "));
}

// Promises that the earlier TileSet is kept, so it fits only where the caller has not yet replaced
// it.
MsgRequest notReloaded(const QString &path, const QString &reason)
{
    return {lines({QStringLiteral("The TileSet \"%1\" was not loaded again:").arg(shownPath(path)), reason,
                   QStringLiteral("The TileSet loaded before is kept.")}),
            MsgButtons::Ok, MsgIcon::Warning, QStringLiteral("WARNING")};
}
} // namespace

// The patterns with false are the TileSets' and fill %1; those with true are the TileMaps' and
// fill %2.
MsgRequest FileKindUnknown(const QString &path)
{
    return notOpened(path, QStringLiteral("ORVEL opens TileSets (%1) and TileMaps (%2).")
                               .arg(endingPatterns(false), endingPatterns(true)));
}

MsgRequest MapNeedsTileSet(const QString &path)
{
    return notOpened(path, QStringLiteral("A TileMap can be opened once a TileSet is loaded."));
}

MsgRequest SphereMapNeeds4Bpp(const QString &path)
{
    return notOpened(path, QStringLiteral("Sphere maps are imported in 4BPP Mode only."));
}

// Here size is the one asked for, sizes the ones the map can take, and shown the one used instead.
// All go through SizeItemText, so they are written alike.
MsgRequest SizeNotInList(const QString &path, MapSize size, const std::vector<MapSize> &sizes, MapSize shown)
{
    QStringList taken;
    for (const MapSize &each : sizes)
        taken << SizeItemText(each);
    // The three strings are passed to one arg() call, which fills the places in a single pass, so
    // a "%2" inside the path stays as it is.
    return {lines({QStringLiteral("The TileMap \"%1\" cannot be shown at %2: its sizes are %3.")
                       .arg(shownPath(path), SizeItemText(size), taken.join(QStringLiteral(", "))),
                   QStringLiteral("It is shown at %1.").arg(SizeItemText(shown))}),
            MsgButtons::Ok, MsgIcon::Information, QStringLiteral("INFO")};
}

// Takes only the text of the other box; its buttons, icon and title are dropped. A text of two
// lines, as TileSetNotMultipleOfEight makes, gives a box of four lines.
MsgRequest TileSetNotReloaded(const QString &path, const MsgRequest &why)
{
    return notReloaded(path, why.text);
}

// Compares nothing itself: the caller finds that the map's highest tile is out of reach and passes
// both numbers.
MsgRequest ReloadedTileSetLacksMapTiles(const QString &path, int highestTile, qint64 tileCount)
{
    return notReloaded(path, QStringLiteral("The TileMap uses tile %1, but the TileSet now has %2 tiles.")
                                 .arg(highestTile)
                                 .arg(tileCount));
}

} // namespace Messages
