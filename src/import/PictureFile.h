#pragma once
// Reading a picture file to import, with the checks of the tile set reader: what it reads, the
// picture kinds it tells apart and its refusals, but up to 4096 tiles, and alpha kept.
#include "import/ImportPicture.h"
#include "tileset/TileSetFile.h"

#include <QString>

enum class PictureVerdict { Read, NotRegularFile, BadSize, TooManyTiles, Unreadable };

struct PictureRead {
    PictureVerdict verdict = PictureVerdict::Unreadable;
    // The header's size; 0 x 0 for a path that is not a regular file.
    TileSetSize size;
    ImportPicture picture; // only when Read

    bool ok() const { return verdict == PictureVerdict::Read; }
};

// A device, a pipe or a folder is refused before anything is read, and a missing file is
// Unreadable; then the size the header gives is checked (CheckPictureSize), and only then is the
// picture decoded.
PictureRead ReadPictureFile(const QString &path);
