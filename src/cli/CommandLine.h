#pragma once
// The program's arguments: which command they ask for, its files and its options, parsed with
// QCommandLineParser into a plain record that the editor and the windowless commands read.
#include "import/ImportFiles.h"
#include "import/ImportOptions.h"
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"
#include "palette/PaletteMapRenderer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Exit statuses of the program, for scripts.
constexpr int kExitSuccess = 0;
constexpr int kExitFileRefused = 1; // a file that cannot be read or written, or that is refused
constexpr int kExitWrongUse = 2;    // options or arguments that make no valid command

enum class CommandKind {
    StartEditor, // orvel [TILESET] [MAP], in either order
    ExportPng,   // orvel --export-png TILESET MAP OUTPUT.png
    ListSizes,   // orvel --sizes MAP
    ImportRmp,   // orvel --import-rmp MAP.rmp OUTPUT.raw
    ConvertMap,  // orvel --convert-map MAP OUTPUT
    ImportPicture, // orvel --import-picture PICTURE TILESET.png MAP PALETTE...
    ShowHelp,
    ShowVersion,
};

// A palette file given with --palette FILE[:BANK], to be placed at bank 0 to 15.
struct PaletteArgument {
    QString path;
    int bank = 0;

    bool operator==(const PaletteArgument &) const = default;
};

struct CommandLine {
    CommandKind command = CommandKind::StartEditor;
    // The editor's files are told apart by their endings, not by their places: a tile set
    // picture's ending makes the tile set, any other file is the map.
    QString tileSetPath; // StartEditor (may be empty), ExportPng
    QString mapPath;     // StartEditor (may be empty), ExportPng, ListSizes, ImportRmp, ConvertMap
    QString outputPath;  // ExportPng, ImportRmp, ConvertMap
    // --size, for the export and for the editor's map; when absent, the size the raw open shows
    // first.
    std::optional<MapSize> size;
    // --mode: the entries of the export, the listing and the conversion, the mode the editor
    // starts in.
    ColourMode mode = ColourMode::Bpp4;
    // --screenblocks: MAP is stored in the console's 32 x 32-tile blocks, which concerns 16-bit
    // entries at 64x32, 32x64 and 64x64 as the editor's Screenblock Order does.
    bool screenblocks = false;
    bool paletteMap = false;
    int opacity = kOpacityStart;
    // --palette, for the export and for the tile set the import adds to, placed in the order
    // given; with any the export draws the map in their colours.
    QList<PaletteArgument> palettes;

    // ImportPicture: the picture and the files written, and the options of the import (its mode
    // and screenblocks those above).
    ImportPaths importPaths;
    ImportOptions importOptions;
    QString addToPath; // --add-to: the tile set the import adds to; empty for a new one
};

struct CommandLineParse {
    CommandLine request;
    QString error;    // why the arguments are a wrong use; empty when they are a valid one
    QString helpText; // the usage text, for --help

    bool ok() const { return error.isEmpty(); }
};

// Parses arguments (the first one is the program) with everything the editor and the commands
// accept. A wrong use gets error set: QCommandLineParser's own text for an unknown option or a
// missing value, or a sentence saying what is wrong.
CommandLineParse ParseCommandLine(const QStringList &arguments);

// Whether the arguments ask for something other than the editor: an option of the program's own
// that the editor does not take (a command, --help, --version, or any other long option, known or
// not) before a "--", or a wrong use of the editor's own options and files. Decided before any
// application object exists, so that neither a command nor a wrong use needs a display, while
// the editor's Qt options ("-platform", "-style"...) still reach QApplication. Where such options
// are among the arguments, the editor's wrong uses are told once QApplication has taken its own.
bool RunsWithoutWindow(const QStringList &arguments);
