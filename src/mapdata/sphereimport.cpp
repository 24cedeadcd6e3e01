// Importing the first layer of a Sphere RPG map (.rmp) as a 4BPP map: the open dialog, the
// refusals and their messages, the view sized to the layer and the drawn map.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/SphereMap.h"

#include <QAction>

void frmMain::connectSphereImport()
{
    connect(mnuOpenTMRMP, &QAction::triggered, this, &frmMain::mnuOpenTMRMP_Click);
}

void frmMain::mnuOpenTMRMP_Click()
{
    state.mapFilePath = chooseFileToOpen(FileKind::SphereMap);
    if (state.mapFilePath.isEmpty())
        return;
    importSphereMap(state.mapFilePath);
}

bool frmMain::importSphereMap(const QString &path)
{
    if (!ImportsSphereMaps(colourMode()))
        return false;
    state.mapFilePath = path;
    const CellMarkerPlaces markers = moveCellMarkersToFirstCell();
    setWindowTitle(LoadingCaption(state.baseCaption));

    SphereImport layer = ReadSphereMapFile(path);
    if (!layer.ok()) {
        // The map, its size and the view stay as they were.
        MsgBox(this, Messages::SphereMapRefusal(layer, path));
        setWindowTitle(state.baseCaption);
        return false;
    }

    setWindowTitle(state.baseCaption);
    // Tiles the tile set lacks are asked about before the layer replaces the map: turned down,
    // the map stays as it was, markers and all, and the import leaves no trace.
    if (!acceptTilesOfNewMap(layer.mapData)) {
        putCellMarkersBack(markers);
        return false;
    }
    // One step, and not a saved map: no raw file holds it yet.
    const StepScope step(*this, MapAction::OpenSphereMap);
    // Both views take the layer's size and the map is drawn from its entries. The size list is
    // then rebuilt with the layer's width selected, which finds the view at that size already.
    applyMap(std::move(layer.mapData), {layer.width, layer.height});
    cmbTMSizeTag = QString::number(layer.width);
    FillSizeList(false, 0);
    noteFileUsed(FileKind::SphereMap, path);
    return true;
}
