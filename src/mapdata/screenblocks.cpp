// The File menu's "Screenblock Order": remembered between runs, and what ticking or clearing it
// does to a map that the two orders lay out differently.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/ScreenblockOrder.h"

#include <QAction>

bool frmMain::storesInScreenblocks(MapSize size) const
{
    return StoresInScreenblocks(state.screenblockOrder, size, bytesPerEntry());
}

void frmMain::mnuScreenblockOrder_Click()
{
    const bool chosen = !state.screenblockOrder;
    const MapSize size{mapWidth(), mapHeight()};
    // The map as a file of it holds it now, read back the way the option is about to say. The
    // two differ only for 16-bit entries at 64x32 or 64x64 whose blocks hold different entries;
    // for any other map the change concerns the next open and save alone.
    ByteBuffer reread = RewrapStoredEntries(state.mapData, size, storesInScreenblocks(size), size,
                                            StoresInScreenblocks(chosen, size, bytesPerEntry()));
    bool readAgain = false;
    if (reread != state.mapData) {
        // Which one the user means (the map was read in the wrong order, or is to be saved in
        // the other) cannot be told from here: the map is never changed without asking.
        state.lastAnswer = MsgBox(this, Messages::ReadMapInNewOrder(chosen));
        if (state.lastAnswer == MsgAnswer::Cancel)
            return;
        readAgain = state.lastAnswer == MsgAnswer::Yes;
    }
    keepScreenblockOrder(chosen);
    if (readAgain) {
        // The entries read again are a step; the option itself is a setting, not the map's.
        const StepScope step(*this, MapAction::ScreenblockOrder);
        applyMap(std::move(reread), size);
    }
}

void frmMain::keepScreenblockOrder(bool chosen)
{
    showScreenblockOrder(chosen);
    settings_.setScreenblockOrder(chosen);
}

void frmMain::showScreenblockOrder(bool chosen)
{
    state.screenblockOrder = chosen;
    mnuScreenblockOrder->setChecked(chosen);
}

void frmMain::connectScreenblockOrder()
{
    showScreenblockOrder(settings_.screenblockOrder());
    connect(mnuScreenblockOrder, &QAction::triggered, this, &frmMain::mnuScreenblockOrder_Click);
}
