// The command line's texts: its help, why a use of it is wrong, and the lines its commands print.
#include "app/Messages.h"
#include "app/MessageText.h"

#include "Version.h"
#include "app/FileKinds.h"
#include "mapdata/KeepRatioSizes.h"

#include <QDir>
#include <QStringList>

namespace {
// Builds the strings of the command line; it prints none of them and does not decide when one
// applies. They fall into help texts, bare reasons why the arguments are refused, and finished
// output lines. A reason carries neither the program's name nor a line end, and WrongUseLines adds
// both; the functions for output lines end their lines themselves. Small helpers give the version,
// the word for a file's role and the list of tile set endings. No state is shared and no order of
// calls is needed.
QString programVersion()
{
    // The two literals are joined at compile time, so ORVEL_VERSION_STRING must itself be a string
    // literal; a number or a QString there would not compile. VersionLine and ProgramDescription
    // both start from this text and so name the same version.
    return QStringLiteral("ORVEL " ORVEL_VERSION_STRING);
}

QString fileWord(Messages::CommandFile file)
{
    // The switch has no default label, so a compiler that checks enum switches can point out a new
    // CommandFile without a word. Output breaks out to the return below, which also gives every
    // path a value.
    switch (file) {
    case Messages::CommandFile::TileSet: return QStringLiteral("tile set");
    case Messages::CommandFile::Map: return QStringLiteral("map");
    case Messages::CommandFile::SphereMap: return QStringLiteral("Sphere map");
    case Messages::CommandFile::Palette: return QStringLiteral("palette");
    case Messages::CommandFile::Output: break;
    }
    return QStringLiteral("output");
}

// The endings of the tile set kinds, as ".bmp, .dib, .gif or .png".
QString tileSetEndings()
{
    QStringList endings;
    // The endings come from the shared table of file kinds, so a tile set ending added there
    // reaches EditorMapsTwice without a change here. The table's order is kept and decides which
    // ending stands after "or".
    for (const FileKindRow &row : FileKindRows())
        if (!row.isMap)
            endings << row.endings;
    // takeLast needs a list that is not empty, so the table must hold at least one tile set
    // ending. It also removes that ending, which is why an empty list on the next line means there
    // was just one.
    const QString last = endings.takeLast();
    // With .bmp, .gif and .png, last is ".png" and the two left join to ".bmp, .gif", giving
    // ".bmp, .gif or .png". A single ending is returned alone, without "or".
    return endings.isEmpty() ? last : endings.join(QLatin1String(", ")) + QLatin1String(" or ") + last;
}
} // namespace

namespace Messages {
using messagetext::shownPath;

QString VersionLine()
{
    return programVersion() + QLatin1Char('\n');
}

QString UsageLine()
{
    // Ends its own line, unlike ProgramDescription, whose last line is left open.
    return QStringLiteral("Usage: orvel [options] [TILESET] [MAP]\n");
}

QString ProgramDescription()
{
    // The layout is fixed by hand: option lines are indented and broken with \n. The commands,
    // modes and defaults named here are repeated in the option helps and the refusals below, so a
    // change to one has to be made in all of them. "These five commands" counts the forms that
    // begin with an option and leaves out the first form, which starts the editor.
    return programVersion() + QStringLiteral(
        ": an editor of Game Boy Advance background tile maps.\n"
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
        "read or written, or that is refused; 2 a wrong use of the options.");
}

QString HelpOptionHelp()
{
    return QStringLiteral("Shows this help.");
}

QString VersionOptionHelp()
{
    return QStringLiteral("Shows the version.");
}

QString ExportPngOptionHelp()
{
    return QStringLiteral("Draws MAP from TILESET and writes the picture to OUTPUT.png.");
}

QString SizeOptionHelp()
{
    return QStringLiteral("The map's width x height in tiles, one of its --sizes (default: the first).");
}

QString ModeOptionHelp()
{
    // The entry's size and the tile's colours are separate choices: 4bpp and 8bpp-text share
    // 2-byte entries, 8bpp and 8bpp-text share 256-colour tiles. That is why --screenblocks is
    // refused for 8bpp alone, but --palette-map for both 256-colour modes.
    return QStringLiteral("Map entries of 2 bytes with 16-colour tiles (4bpp, the default), of 1 byte "
                          "(8bpp), or of 2 bytes with 256-colour tiles (8bpp-text).");
}

QString ScreenblocksOptionHelp()
{
    // A 64x32 map is two such blocks side by side, each complete before the next begins, so
    // reading it row by row across the full width would mix their rows.
    return QStringLiteral("MAP is stored in 32x32-tile screenblocks, as the console keeps "
                          "backgrounds of 64x32, 32x64 and 64x64 tiles (16-bit entries only).");
}

QString PaletteMapOptionHelp()
{
    return QStringLiteral("Exports the palette map instead: every cell tinted by its palette (4bpp only).");
}

QString OpacityOptionHelp()
{
    // The steps count from 75: 85, 95 and so on up to 205, so 100 is not among them.
    // OpacityValueWrong states the same range and must change with this text.
    return QStringLiteral("The strength of the palette tint: 75 to 205 in steps of 10 (default 95).");
}

QString SizesOptionHelp()
{
    return QStringLiteral("Prints the sizes MAP can take, one a line.");
}

QString ImportRmpOptionHelp()
{
    return QStringLiteral("Writes the first layer of the Sphere map MAP.rmp to OUTPUT.raw.");
}

QString ConvertMapOptionHelp()
{
    // Each name counts by itself: raw to .lz compresses, .lz to raw decompresses, and two names of
    // the same sort keep the form.
    return QStringLiteral("Writes the map MAP to OUTPUT, LZ77-compressed where a name ends in .lz.");
}

QString ImportPictureOptionHelp()
{
    return QStringLiteral("Imports PICTURE as the tile set TILESET.png, the map MAP and the palette files PALETTE.");
}

QString NoFlipsOptionHelp()
{
    return QStringLiteral("The import matches tiles without their mirrors (16-bit entries only).");
}

QString BlankFirstOptionHelp()
{
    return QStringLiteral("The import makes tile 0 all colour 0, for the blank cells.");
}

QString KeepNumbersOptionHelp()
{
    return QStringLiteral("The import keeps an indexed picture's colour numbers as the console's.");
}

QString ColourZeroOptionHelp()
{
    return QStringLiteral("The import's colour 0, the transparent one, such as ff00ff (default: entry 0 of "
                          "an indexed picture's table, else the top-left pixel's colour).");
}

QString TileSetWidthOptionHelp()
{
    // The widths are the powers of two from 1 to 64. TileSetWidthValueWrong lists them again, so
    // both texts change together.
    return QStringLiteral("Tiles a row of the imported tile set: 1, 2, 4, 8, 16, 32 or 64 (default 16).");
}

QString AddToOptionHelp()
{
    return QStringLiteral("The import adds to the tiles and the palette of TILESET, with the palette files "
                          "of --palette, and keeps its width.");
}

QString MoreThanOneCommand()
{
    // Names each command that excludes the others; a new command has to be added here as well as
    // in ProgramDescription.
    return QStringLiteral("Give one command: --export-png, --sizes, --import-rmp, --convert-map or "
                          "--import-picture.");
}

QString NoCommandGiven()
{
    return QStringLiteral("No command given.");
}

QString EditorFilesWrong()
{
    return QStringLiteral("The editor takes at most TILESET and MAP.");
}

QString EditorTileSetsTwice(const QString &first, const QString &second)
{
    // The two-argument arg fills both places in one pass. Chained calls would search the first
    // name too, so a file called "a%2.png" would have the second name put into it.
    return QStringLiteral("The editor takes one TILESET and one MAP, but '%1' and '%2' are both tile sets.")
        .arg(first, second);
}

QString EditorMapsTwice(const QString &first, const QString &second)
{
    // The endings are listed because a file with any other ending counts as the map, so a tile set
    // with an unexpected ending ends up in this refusal.
    return QStringLiteral("The editor takes one TILESET and one MAP, but '%1' and '%2' are both maps: "
                          "a TILESET ends in %3.")
        .arg(first, second, tileSetEndings());
}

QString ExportPngFilesWrong()
{
    return QStringLiteral("--export-png takes TILESET MAP OUTPUT.png.");
}

QString ExportOutputNotPng(const QString &output)
{
    return QStringLiteral("--export-png writes a PNG: OUTPUT must end in .png, not '%1'.").arg(output);
}

QString SizesFilesWrong()
{
    return QStringLiteral("--sizes takes one MAP.");
}

QString ImportRmpFilesWrong()
{
    return QStringLiteral("--import-rmp takes MAP.rmp OUTPUT.raw.");
}

QString ConvertMapFilesWrong()
{
    return QStringLiteral("--convert-map takes MAP OUTPUT.");
}

QString SizeWithoutExportOrMap()
{
    return QStringLiteral("--size is an option of --export-png, and of the editor with a MAP.");
}

QString SizeValueWrong(const QString &value)
{
    return QStringLiteral("--size takes WxH in tiles, such as 30x20, not '%1'.").arg(value);
}

QString ModeOfImportRmp()
{
    return QStringLiteral("--mode is not an option of --import-rmp, which writes 4bpp maps.");
}

QString ModeValueWrong(const QString &value)
{
    return QStringLiteral("--mode takes 4bpp, 8bpp or 8bpp-text, not '%1'.").arg(value);
}

QString ScreenblocksWithoutExportOrEditor()
{
    return QStringLiteral("--screenblocks is an option of --export-png, of --import-picture and of the editor.");
}

QString ScreenblocksOf8Bpp()
{
    return QStringLiteral("--screenblocks needs 16-bit entries: --mode 4bpp or 8bpp-text, not 8bpp.");
}

QString PaletteMapWithoutExport()
{
    return QStringLiteral("--palette-map is an option of --export-png.");
}

QString PaletteMapOf8Bpp()
{
    // Has its own text beside PaletteMapOf8BppText because the cause differs: here the 1-byte
    // entry has no room for a palette number, there the entry has 2 bytes but its 256-colour tile
    // uses none.
    return QStringLiteral("--palette-map needs --mode 4bpp: 8bpp entries carry no palette.");
}

QString PaletteMapOf8BppText()
{
    return QStringLiteral("--palette-map needs --mode 4bpp: 256-colour tiles take no palette.");
}

QString OpacityWithoutPaletteMap()
{
    return QStringLiteral("--opacity is an option of --palette-map.");
}

QString OpacityValueWrong(const QString &value)
{
    return QStringLiteral("--opacity takes 75 to 205 in steps of 10, not '%1'.").arg(value);
}

QString ImportPictureFilesWrong()
{
    return QStringLiteral("--import-picture takes PICTURE TILESET.png MAP PALETTE..., one PALETTE or more.");
}

QString ImportTileSetNotPng(const QString &tileSet)
{
    return QStringLiteral("--import-picture writes the tile set as a PNG: TILESET must end in .png, not '%1'.")
        .arg(tileSet);
}

QString ImportPaletteEnding(const QString &palette)
{
    return QStringLiteral("--import-picture writes a PALETTE as .pal (JASC-PAL), .gbapal or .bin, not '%1'.")
        .arg(palette);
}

QString OptionOfImportPicture(const QString &option)
{
    // The option comes without its dashes, since they are part of the text: "no-flips" gives
    // "--no-flips", while "--no-flips" would give four dashes.
    return QStringLiteral("--%1 is an option of --import-picture.").arg(option);
}

QString NoFlipsOf8Bpp()
{
    return QStringLiteral("--no-flips needs 16-bit entries: 8bpp entries have no mirror bits.");
}

QString ColourZeroValueWrong(const QString &value)
{
    return QStringLiteral("--colour-zero takes RRGGBB, six hexadecimal digits such as ff00ff, not '%1'.").arg(value);
}

QString TileSetWidthValueWrong(const QString &value)
{
    return QStringLiteral("--tileset-width takes 1, 2, 4, 8, 16, 32 or 64 tiles, not '%1'.").arg(value);
}

QString TileSetWidthWhenAdding()
{
    return QStringLiteral("--tileset-width cannot go with --add-to: the tile set keeps the width of the one "
                          "added to.");
}

QString KeepNumbersWhenAdding()
{
    return QStringLiteral("--keep-numbers cannot go with --add-to: the palette added to numbers the colours.");
}

QString AddToWithoutTileSet()
{
    return QStringLiteral("--add-to takes the TILESET to add to.");
}

QString WrongUseLines(const QString &reason)
{
    // The reason goes in as it stands: arg does not search the text it inserts, so a "%1" typed by
    // the user and quoted in the reason stays as typed.
    return QStringLiteral("orvel: %1\nTry 'orvel --help' for more information.\n").arg(reason);
}

QString FileFailureLine(CommandFile file, const QString &path, const QString &reason)
{
    // The boxes break their lines with CR LF; here they run on with a space.
    QString oneLine = reason;
    // CR LF is matched as a pair, so "A\r\nB" becomes "A B" with one space. The work is done on a
    // copy because the caller's reason is const.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // One arg call with three values, so a percent sign and digit in the path or the reason is not
    // taken for a place to fill.
    return QStringLiteral("orvel: %1 '%2': %3\n").arg(fileWord(file), shownPath(path), oneLine);
}

QString SizeNotOfMapLine(MapSize size, const QString &path, const std::vector<MapSize> &sizes)
{
    // The sizes are listed in the order given: 30x20 and 20x30 end the line as "which takes 30x20,
    // 20x30." SizeItemText writes the refused size as well, so both are spelled alike.
    QStringList taken;
    for (const MapSize &each : sizes)
        taken << SizeItemText(each);
    return QStringLiteral("orvel: --size %1 does not fit map '%2', which takes %3.\n")
        .arg(SizeItemText(size), shownPath(path), taken.join(QLatin1String(", ")));
}

QString SizeLine(MapSize size)
{
    // Uses the same SizeItemText as the refusal above, so a size printed by --sizes reads the same
    // there.
    return SizeItemText(size) + QLatin1Char('\n');
}

QString ImportFailureLines(const QStringList &lines)
{
    QString text;
    // Every line gets the program's name and its own line end, so a heading with two reasons
    // prints as three "orvel:" lines. An empty list gives an empty text.
    for (const QString &line : lines)
        text += QStringLiteral("orvel: %1\n").arg(line);
    return text;
}

QString ImportSummaryLines(const QString &summary)
{
    // Carries no "orvel:" in front, unlike a failure: this is the command's result, not a
    // complaint.
    return summary + QLatin1Char('\n');
}

} // namespace Messages
