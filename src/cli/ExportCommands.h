#pragma once
// The commands that run without a window: exporting a map as a PNG, listing a raw map's sizes,
// importing a Sphere map and converting a map between its raw and compressed forms. Each reads and checks its files by the editor's own rules, prints its
// result to out and every failure to err, naming the file and the reason, and returns the exit
// status. Only the core is used, so they run under a QCoreApplication with no display.
#include "cli/CommandLine.h"
#include "mapdata/ByteBuffer.h"
#include "tileset/TileSet.h"

#include <QImage>
#include <QTextStream>

class RealColourSources;

// The map view as the window draws it for a map of size cells: every cell from tileSet, mirrored
// by its entry where entries are 16-bit, and in the console's colours with realColours (set up
// for the tile set and mode). A cell whose tile has no picture in the tile set shows the view's
// background; the map's bytes are not changed for that, and nobody is asked.
QImage RenderMapPicture(const TileSet &tileSet, const ByteBuffer &mapData, MapSize size,
                        ColourMode mode, RealColourSources *realColours = nullptr);
// The palette map the window draws over that map view, at the given opacity weight (4BPP only).
QImage RenderPaletteMapPicture(const QImage &mapPicture, const ByteBuffer &mapData, int opacity);

int ExportPng(const CommandLine &request, QTextStream &out, QTextStream &err);
int ListSizes(const CommandLine &request, QTextStream &out, QTextStream &err);
int ImportRmp(const CommandLine &request, QTextStream &out, QTextStream &err);
// Reads MAP as From RAW file does and writes its bytes to OUTPUT as Save TileMap does, each
// compressed or not as its name says; prints nothing.
int ConvertMap(const CommandLine &request, QTextStream &out, QTextStream &err);

// Parses the arguments and runs what they ask for: a command, the help or the version. A wrong
// use prints the reason and a pointer to --help, and returns kExitWrongUse.
int RunWithoutWindow(const QStringList &arguments, QTextStream &out, QTextStream &err);
