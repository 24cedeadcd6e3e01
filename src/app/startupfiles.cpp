// The start with the program's arguments: the mode and the screenblock order they ask for, then
// their files opened once the window is up, as the menu commands open a chosen file, with every
// question and message they have.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "cli/CommandLine.h"
#include "mapdata/KeepRatioSizes.h"

#include <QComboBox>

void frmMain::startWith(const CommandLine &arguments)
{
    // Before any file: the tile set's limit and the map's entries are the mode's. With nothing
    // loaded yet, the Mode menu switches without a question.
    switchToModeUnasked(arguments.mode);
    // For this run: the option as the menu left it is what the next run starts with.
    if (arguments.screenblocks)
        showScreenblockOrder(true);
    showCentred();
    openStartupFiles(arguments);
}

void frmMain::openStartupFiles(const CommandLine &arguments)
{
    const QString &tileSetPath = arguments.tileSetPath;
    // A map needs its tile set: with the tile set refused, the map would be refused too.
    if (!tileSetPath.isEmpty()
        && (!sayIfMissing(tileSetPath) || !openFileOfKind(FileKind::TileSet, tileSetPath)))
        return;
    const QString &mapPath = arguments.mapPath;
    const FileKind kind = MapKindByEnding(mapPath);
    if (mapPath.isEmpty() || !sayIfMissing(mapPath) || !sayIfNotAllowed(kind, mapPath))
        return;

    bool sizeListed = true;
    {
        // The open and the size chosen for it are one step: the map as the file holds it.
        const StepScope step(*this, kind == FileKind::SphereMap ? MapAction::OpenSphereMap : MapAction::OpenRawMap);
        if (openFileOfKind(kind, mapPath) && arguments.size)
            sizeListed = chooseListedSize(*arguments.size);
    }
    if (!sizeListed) {
        std::vector<MapSize> sizes;
        for (int i = 0; i < cmbTMSize->count(); ++i)
            if (const std::optional<MapSize> listed = ParseSizeItemText(cmbTMSize->itemText(i)))
                sizes.push_back(*listed);
        // A map whose entries fit no size of the list still has the one it is shown at.
        if (sizes.empty())
            sizes.push_back(mapSize());
        MsgBox(this, Messages::SizeNotInList(mapPath, *arguments.size, sizes, mapSize()));
    }
}

bool frmMain::chooseListedSize(MapSize size)
{
    const int index = cmbTMSize->findText(SizeItemText(size));
    if (index < 0)
        return false;
    cmbTMSize->setCurrentIndex(index);
    return true;
}
