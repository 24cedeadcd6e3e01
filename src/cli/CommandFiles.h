#pragma once
// The reads the windowless commands share: a tile set with the checks of the editor's Open
// TileSet, the palette files of --palette placed as Open Palette places them, and the one-line
// report of a file that failed.
#include "app/Messages.h"
#include "cli/CommandLine.h"
#include "mapdata/ColourMode.h"
#include "palette/PaletteSet.h"
#include "tileset/TileSet.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <optional>

// One failure, one line: "orvel: map 'level.raw': reason".
void ReportFileFailure(QTextStream &err, Messages::CommandFile file, const QString &path, const QString &reason);

// The checks of the editor's Open TileSet, in its order (one function serves both): the 8-pixel
// grid, the mode's tile limit, then a decode whose size must match the header. Tile data has the
// checks of its own and is laid out as many tiles a row as the editor first offers.
// The tile set keeps its colour numbers and table, which the console's colours are drawn from.
// Nothing, and the reason on err, for a tile set refused.
std::optional<TileSet> LoadTileSet(const QString &path, ColourMode mode, QTextStream &err);

// The palette files placed in order for the tile set at tileSetPath; none for no files.
// Nothing at all when one is refused or the tile set has no colour numbers to draw them in.
std::optional<PaletteSet> LoadPalettes(const QList<PaletteArgument> &files, const TileSet &tileSet,
                                       const QString &tileSetPath, QTextStream &err);
