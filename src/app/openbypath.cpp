// Opening a file chosen without a dialog, from Open Recent, a drop or the command line: the same
// commands with the path already chosen, under the same enabling rules.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/RegularFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>

std::span<const frmMain::KindCommand> frmMain::kindCommands()
{
    // Kept in a member function: the entries and menus are the window's own.
    static const KindCommand commands[] = {
        {FileKind::TileSet, &frmMain::mnuOpenTileSet, nullptr,
         [](frmMain &window, const QString &path) { return window.openTileSet(path); }},
        {FileKind::RawMap, &frmMain::mnuOpenTMRaw, &frmMain::mnuOpenTileMap,
         [](frmMain &window, const QString &path) {
             // As the dialog's choice would have set it.
             window.state.mapFilePath = path;
             return window.openRawMap(path);
         }},
        {FileKind::SphereMap, &frmMain::mnuOpenTMRMP, &frmMain::mnuOpenTileMap,
         [](frmMain &window, const QString &path) { return window.importSphereMap(path); }},
        {FileKind::TileData, &frmMain::mnuOpenTileSet, nullptr,
         [](frmMain &window, const QString &path) { return window.openTileSet(path); }},
    };
    return commands;
}

const frmMain::KindCommand *frmMain::commandFor(FileKind kind)
{
    for (const KindCommand &command : kindCommands())
        if (command.kind == kind)
            return &command;
    return nullptr;
}

bool frmMain::allowsOpening(FileKind kind) const
{
    const KindCommand *command = commandFor(kind);
    if (!command)
        return false;
    if (command->menu && !(this->*command->menu)->menuAction()->isEnabled())
        return false;
    return (this->*command->entry)->isEnabled();
}

bool frmMain::openFileOfKind(FileKind kind, const QString &path)
{
    const KindCommand *command = commandFor(kind);
    return command && command->open(*this, path);
}

QList<QAction *> frmMain::entriesThatAllowOpening() const
{
    QList<QAction *> entries;
    for (const KindCommand &command : kindCommands()) {
        for (QAction *entry : {command.menu ? (this->*command.menu)->menuAction() : nullptr,
                               this->*command.entry})
            if (entry && !entries.contains(entry))
                entries << entry;
    }
    return entries;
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
