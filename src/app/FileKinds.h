#pragma once
// The kinds of file the editor opens, told apart by their endings where no command says which.
#include <QString>
#include <optional>

enum class FileKind { TileSet, RawMap, SphereMap };

// A tile set image (.bmp, .dib, .gif, .png), a raw map (.raw, .tmap) or a Sphere map (.rmp), in
// any case; nothing for any other ending.
std::optional<FileKind> FileKindByEnding(const QString &path);

// A map given without a command: a Sphere map when it ends in .rmp (any case), else a raw map,
// since a raw map's ending is the user's own choice.
FileKind MapKindByEnding(const QString &path);
