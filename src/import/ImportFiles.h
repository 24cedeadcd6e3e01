#pragma once
// The files an import writes, named by the user: the tile set PNG, the map and one or more
// palette files, every one of them worked out in memory before the first is written.
#include "import/PictureImport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ImportPaths {
    QString picture; // read, never written
    QString tileSet; // must end in ".png"
    QString map;     // the mode's raw map; compressed when its name ends in ".lz"
    QStringList palettes; // one or more: ".pal", ".gbapal" or ".bin"
};

// The names the picture is imported to by default: NAME_tiles.png, NAME.raw and NAME.pal beside
// the picture NAME.
ImportPaths DefaultImportPaths(const QString &picture);

enum class PathFault {
    None,
    TileSetNotPng,   // the tile set's name does not end in ".png"
    NoPalette,       // no palette file named
    PaletteEnding,   // a palette's name ends in none of the endings it can be written as
    IsThePicture,    // an output is the picture itself
    NamedTwice,      // two outputs are the same file
};

struct PathCheck {
    PathFault fault = PathFault::None;
    QString path; // the output at fault

    bool ok() const { return fault == PathFault::None; }
};

// Whether two names are the same file: by their real paths where they exist (links followed),
// else by their folders' real paths and their names, without case where the system has none.
bool SameFileOnDisk(const QString &a, const QString &b);

// The names' checks, in order: the tile set's ending, the palettes' endings, then every output
// against the picture and against the outputs before it.
PathCheck CheckImportPaths(const ImportPaths &paths);

struct OutputFile {
    QString path;
    QByteArray bytes;
};

// The bytes of every output, the tile set first, then the map and the palettes: the map in
// screenblock order when asked for and its size and entries have one. Empty when the tile set
// cannot be encoded (an import that was refused).
QList<OutputFile> EncodeImportFiles(const ImportResult &result, const ImportPaths &paths, bool screenblocks);

// The map's bytes as its file holds them, and each palette file's.
QByteArray ImportMapBytes(const ImportResult &result, const QString &path, bool screenblocks);
