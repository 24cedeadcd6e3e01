// The files named on the command line: opened once the window is up, as the menu commands open a
// chosen file, with every question and message they have.
#include "app/frmMain.h"

void frmMain::openStartupFiles(const QString &tileSetPath, const QString &mapPath)
{
    if (tileSetPath.isEmpty() || !sayIfMissing(tileSetPath))
        return;
    // A map needs its tile set: with the tile set refused, the map would be refused too.
    if (!openFileOfKind(FileKind::TileSet, tileSetPath) || mapPath.isEmpty() || !sayIfMissing(mapPath))
        return;
    const FileKind kind = MapKindByEnding(mapPath);
    if (sayIfNotAllowed(kind, mapPath))
        openFileOfKind(kind, mapPath);
}
