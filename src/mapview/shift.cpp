// Shifting the whole map by one cell with wrap-around: the four buttons and the four menu
// entries, the redraw, and the pick of the top-left cell that follows.
#include "app/frmMain.h"
#include "mapdata/YetAnotherModule.h"

#include <QAction>
#include <QPushButton>

void frmMain::connectShift()
{
    // Button and menu entry i share the direction code i.
    for (int i = 0; i < 4; ++i) {
        connect(cmdShiftTM[i], &QPushButton::clicked, this, [this, i] { cmdShiftTM_Click(i); });
        connect(mnuShift[i], &QAction::triggered, this, [this, i] { mnuShift_Click(i); });
    }
}

void frmMain::cmdShiftTM_Click(int direction)
{
    const ColourMode mode = colourMode();
    YetAnotherModule::ShiftMapData(state.mapData, direction, mapWidth(), mapHeight(),
                                   ShiftDepth(mode));
    RenderTileMap(mode);
    // Then what a right press on the top-left cell does. No release follows, so the cell marker
    // stays hidden until the user next releases a button over the map.
    pickCellAt(0, 0);
}

void frmMain::mnuShift_Click(int direction)
{
    cmdShiftTM_Click(direction);
}
