// Opening a file chosen without a dialog, from Open Recent, a drop or the command line: the same
// commands with the path already chosen, under the same enabling rules.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/RegularFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>

bool frmMain::allowsOpening(FileKind kind) const
{
    const bool mapsAllowed = mnuOpenTileMap->menuAction()->isEnabled();
    switch (kind) {
    case FileKind::TileSet:
        return mnuOpenTileSet->isEnabled();
    case FileKind::RawMap:
        return mapsAllowed && mnuOpenTMRaw->isEnabled();
    case FileKind::SphereMap:
        return mapsAllowed && mnuOpenTMRMP->isEnabled();
    }
    return false;
}

bool frmMain::openFileOfKind(FileKind kind, const QString &path)
{
    switch (kind) {
    case FileKind::TileSet:
        return openTileSet(path);
    case FileKind::RawMap:
        state.mapFilePath = path;
        return openRawMap(path);
    case FileKind::SphereMap:
        return importSphereMap(path);
    }
    return false;
}

bool frmMain::sayIfMissing(const QString &path)
{
    if (KindOfPath(path) != PathKind::Missing)
        return true;
    // The system's own words for it.
    QFile file(path);
    const QString reason = file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
    MsgBox(this, Messages::FileUnreadable(path, reason));
    return false;
}

bool frmMain::sayIfNotAllowed(FileKind kind, const QString &path)
{
    if (allowsOpening(kind))
        return true;
    // Open TileSet is always usable, so only a map can be turned away here.
    const bool needsTileSet = !mnuOpenTileMap->menuAction()->isEnabled() || kind == FileKind::RawMap;
    MsgBox(this, needsTileSet ? Messages::MapNeedsTileSet(path) : Messages::SphereMapNeeds4Bpp(path));
    return false;
}
