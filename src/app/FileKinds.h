#pragma once
// The kinds of file the editor opens, one row each: the endings that tell them apart where no
// command says which, the texts of their open and save dialogs, and the name the settings keep
// them under. The window's commands, Open Recent, drops and the files given at start all read
// this table.
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

enum class FileKind { TileSet, RawMap, SphereMap, TileData, Palette, Picture };

struct FileKindRow {
    FileKind kind = FileKind::TileSet;
    // Each with its dot, in lower case; a path matches in any case. None for a kind that only its
    // own command opens (palette files): no drop, recent file or file given at start is ever
    // taken as one.
    QStringList endings;
    // A tile map, opened once a tile set is loaded; otherwise a tile set (a picture or tile data).
    bool isMap = false;
    // The open dialog: its title and its "Description|pattern;pattern|..." filter.
    QString openTitle;
    QString openFilter;
    // The save dialog, for a kind the editor writes; empty for the others.
    QString saveTitle;
    QString saveFilter;
    // The ending a chosen name is given under each of the save dialog's filters, in their order,
    // whatever extension the name has ("map.bin" becomes "map.bin.lz"); empty where the name is
    // taken as the dialog gives it.
    QStringList saveFilterEndings;
    // The kind's name in the settings: the key of its last folder, the kind of a recent file.
    // Kept as it is, so that settings written by an earlier version stay readable.
    QString settingsName;
};

// Every kind the editor opens: the tile set picture, the raw map, the Sphere map, console tile
// data, which Open TileSet's dialog offers beside the pictures, the palette, and the picture
// imported as a tile set, a map and a palette.
std::span<const FileKindRow> FileKindRows();
// The row of a kind.
const FileKindRow &FileKindRowOf(FileKind kind);

// The row among rows with an ending that path ends in, in any case; where endings of several
// rows match (".bin.lz" and ".lz"), the longest. nullptr when none does.
const FileKindRow *FileKindRowByEnding(std::span<const FileKindRow> rows, const QString &path);

// A tile set image (.bmp, .dib, .gif, .png), a raw map (.raw, .tmap, .bin, and .lz compressed), a
// Sphere map (.rmp) or tile data (.4bpp, .8bpp, .4bpp.lz, .8bpp.lz), in any case; nothing for any
// other ending.
std::optional<FileKind> FileKindByEnding(const QString &path);

// A file given without a command that the editor opens as a tile set: one whose ending is a
// tile set kind's, in any case. Every other such file is a map.
bool OpensAsTileSet(const QString &path);

// A map given without a command: a map kind whose ending it has (a Sphere map for .rmp), else a
// raw map, since a raw map's ending is the user's own choice.
FileKind MapKindByEnding(const QString &path);
