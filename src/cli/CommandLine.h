#pragma once
// The program's arguments: which command they ask for, its files and its options, parsed with
// QCommandLineParser into a plain record that the editor and the windowless commands read.
#include "mapdata/ColourMode.h"
#include "mapdata/MapSize.h"
#include "palette/PaletteMapRenderer.h"

#include <QString>
#include <QStringList>
#include <optional>

// Exit statuses of the program, for scripts.
constexpr int kExitSuccess = 0;
constexpr int kExitFileRefused = 1; // a file that cannot be read or written, or that is refused
constexpr int kExitWrongUse = 2;    // options or arguments that make no valid command

enum class CommandKind {
    StartEditor, // orvel [TILESET [MAP]]
    ExportPng,   // orvel --export-png TILESET MAP OUTPUT.png
    ListSizes,   // orvel --sizes MAP
    ImportRmp,   // orvel --import-rmp MAP.rmp OUTPUT.raw
    ShowHelp,
    ShowVersion,
};

struct CommandLine {
    CommandKind command = CommandKind::StartEditor;
    QString tileSetPath; // StartEditor (may be empty), ExportPng
    QString mapPath;     // StartEditor (may be empty), ExportPng, ListSizes, ImportRmp
    QString outputPath;  // ExportPng, ImportRmp
    // --size; when absent the export takes the first size of the keep-ratio list.
    std::optional<MapSize> size;
    ColourMode mode = ColourMode::Bpp4;
    // --screenblocks: MAP is stored in the console's 32 x 32-tile blocks, which concerns 16-bit
    // entries at 64x32, 32x64 and 64x64 as the editor's Screenblock Order does.
    bool screenblocks = false;
    bool paletteMap = false;
    int opacity = kOpacityStart;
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
// (a command, --help, --version, or any long option, known or not) before a "--". Decided before
// any application object exists, so that a command never needs a display, while the editor's Qt
// options ("-platform", "-style"...) still reach QApplication.
bool RunsWithoutWindow(const QStringList &arguments);
