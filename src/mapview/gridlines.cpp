// The View menu's marks over both map views: the tile grid, the screenblock lines and the outline
// of the GBA screen's 30 x 20 cells. They are drawn over the views, never into their pictures,
// and kept across runs.
#include "app/frmMain.h"
#include "mapdata/ScreenblockOrder.h"
#include "mapview/TileDrawing.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"

#include <QAction>

namespace {
// Black and red, each drawn at half opacity over the tiles.
constexpr QRgb kTileGridColour = qRgb(0x00, 0x00, 0x00);
constexpr QRgb kScreenblockLineColour = qRgb(0xFF, 0x00, 0x00);
} // namespace

void frmMain::connectGridLines()
{
    using Mark = EditorSettings::ViewMark;
    mnuTileGrid->setChecked(settings_.viewMark(Mark::TileGrid));
    mnuScreenblockLines->setChecked(settings_.viewMark(Mark::ScreenblockLines));
    mnuScreenOutline->setChecked(settings_.viewMark(Mark::ScreenOutline));
    connect(mnuTileGrid, &QAction::triggered, this, &frmMain::mnuTileGrid_Click);
    connect(mnuScreenblockLines, &QAction::triggered, this, &frmMain::mnuScreenblockLines_Click);
    connect(mnuScreenOutline, &QAction::triggered, this, &frmMain::mnuScreenOutline_Click);
    showGridLines();
}

void frmMain::mnuTileGrid_Click()
{
    settings_.setViewMark(EditorSettings::ViewMark::TileGrid, mnuTileGrid->isChecked());
    showGridLines();
}

void frmMain::mnuScreenblockLines_Click()
{
    settings_.setViewMark(EditorSettings::ViewMark::ScreenblockLines, mnuScreenblockLines->isChecked());
    showGridLines();
}

void frmMain::mnuScreenOutline_Click()
{
    settings_.setViewMark(EditorSettings::ViewMark::ScreenOutline, mnuScreenOutline->isChecked());
    showGridLines();
}

void frmMain::showGridLines()
{
    QList<PictureBox::GridLines> lines;
    if (mnuTileGrid->isChecked())
        lines.append({kTileSize, kTileGridColour});
    // Drawn after the grid, so that a screenblock's edge shows red over it.
    if (mnuScreenblockLines->isChecked())
        // Only where one screenblock meets the next: columns and rows 32, 64 and on.
        lines.append({kTileSize * kScreenblockSide, kScreenblockLineColour, false});
    for (PictureBox *view : {picTileMap, picPalMap})
        view->setGridLines(lines);
    const bool outline = mnuScreenOutline->isChecked();
    for (RectMarker *marker : shpGBAScreen)
        if (marker->isHidden() == outline)
            marker->setVisible(outline);
}
