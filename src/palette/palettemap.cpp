// The palette map: drawing it, switching between it and the map view with the tab strip, its
// opacity, and painting and taking palettes on it with the mouse.
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/MapPalettes.h"
#include "mapview/TileDrawing.h"
#include "palette/PaletteMapRenderer.h"
#include "widgets/MouseCodes.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/RectMarker.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr int kTileMapTab = 1;
constexpr int kPaletteMapTab = 2;

// Keeps the window from taking input while it lives. Qt takes the focus away from a control when
// its window is disabled, which a control's own handlers would take for the user leaving it (a
// size box applies its text then); the focus goes back where it was, and the control hears of
// neither move. A submenu's entry in its parent menu follows its menu's enabled state through
// every change of the window's, so the window coming back would make usable the submenus that
// the controls' sweep turned off (Open TileMap without a tile set): their states are put back.
class InputPause : public QObject {
public:
    explicit InputPause(QWidget *window)
        : window_(window), wasEnabled_(window->isEnabled()), focus_(window->focusWidget())
    {
        if (!wasEnabled_)
            return; // already shut, by About: it stays so
        qApp->installEventFilter(this);
        for (QMenu *menu : window_->findChildren<QMenu *>())
            submenus_.push_back({menu->menuAction(), menu->menuAction()->isEnabled()});
        window_->setEnabled(false);
    }
    ~InputPause() override
    {
        if (!wasEnabled_)
            return;
        window_->setEnabled(true);
        for (const auto &[entry, enabled] : submenus_)
            entry->setEnabled(enabled);
        if (focus_)
            focus_->setFocus(Qt::OtherFocusReason);
        qApp->removeEventFilter(this);
    }
    InputPause(const InputPause &) = delete;
    InputPause &operator=(const InputPause &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    }

private:
    QWidget *window_;
    bool wasEnabled_;
    QPointer<QWidget> focus_;
    std::vector<std::pair<QAction *, bool>> submenus_;
};
} // namespace

void frmMain::connectPaletteMap()
{
    connect(tabsMaps, &TabStrip::TabPressed, this, &frmMain::tabsMaps_TabPressed);
    connect(HScrollOpacity, &QScrollBar::valueChanged, this, &frmMain::HScrollOpacity_Change);
    connect(picPalMap, &PictureBox::mouseDown, this, &frmMain::picPalMap_MouseDown);
    connect(picPalMap, &PictureBox::mouseMove, this, &frmMain::picPalMap_MouseMove);
    connect(picPalMap, &PictureBox::mouseUp, this, &frmMain::picPalMap_MouseUp);
    connect(frmPalMap, &Panel::mouseMove, this, &frmMain::frmPalMap_MouseMove);
}

void frmMain::RenderPaletteMap()
{
    const InputPause pause(this);
    // The strip's picture is the swatch source: the overlay shows exactly the picker's colours.
    RenderPaletteMapImage(picPalMap->image(), picTileMap->image(), state.mapData, colourMode(),
                          picPalette->image(), HScrollOpacity->value());
    picPalMap->update();
}

void frmMain::tabsMaps_TabPressed()
{
    // A press on the tab already selected comes here too: the palette map is drawn again.
    switch (tabsMaps->selectedTab()) {
    case kPaletteMapTab:
        showPaletteMapTab();
        break;
    case kTileMapTab:
        showTileMapTab();
        break;
    default:
        break;
    }
}

void frmMain::showPaletteMapTab()
{
    frmPalMap->show();
    frmPalMap->setEnabled(true);
    HScrollOpacity->show();
    RenderPaletteMap();
    frmTileMap->hide();
    frmTileMap->setEnabled(false);
    // Painting tiles is done on the map view; the palette strip and the size panel stay in use.
    frmTileSet->setEnabled(false);
    frmBlockSettings->setEnabled(false);
}

void frmMain::showTileMapTab()
{
    frmPalMap->hide();
    frmPalMap->setEnabled(false);
    HScrollOpacity->hide();
    frmTileMap->show();
    frmTileMap->setEnabled(true);
    frmTileSet->setEnabled(true);
    frmBlockSettings->setEnabled(true);
}

void frmMain::HScrollOpacity_Change()
{
    RenderPaletteMap();
}

void frmMain::picPalMap_MouseDown(int button, int /*shift*/, int x, int y)
{
    if (x < 0 || x > kTileSize * mapWidth() - 1 || y < 0 || y > kTileSize * mapHeight() - 1)
        return;
    // Only 4BPP has palettes to paint; the palette map is never shown in the other modes.
    if (!HasPalettes(colourMode()))
        return;
    tmrMaps->stop();
    shpPalMap->hide();
    const int column = x / kTileSize;
    const int row = y / kTileSize;
    if (button == kLeftButton)
        paintCellPalette(column, row);
    else if (button == kRightButton)
        takeCellPalette(column, row);
}

void frmMain::describePressedPaletteCell(int column, int row)
{
    shpPalMap->move(BlockMarkerRect(column, row, 1, 1).topLeft());
    frmPalMap->setTitle(PaletteMapCellCaption(column, row));
}

void frmMain::paintCellPalette(int column, int row)
{
    describePressedPaletteCell(column, row);
    continueStroke(MapAction::PaintPalette);
    // Only the top four bits of the entry change; the tile and its flips stay.
    if (!SetCellPalette(state.mapData, column, row, mapWidth(), std::max(0, cmbPal->currentIndex())))
        return;
    if (RenderPaletteMapCell(picPalMap->image(), picTileMap->image(), state.mapData, colourMode(),
                             column, row, picPalette->image(), HScrollOpacity->value()))
        picPalMap->update(kTileSize * column, kTileSize * row, kTileSize, kTileSize);
}

void frmMain::takeCellPalette(int column, int row)
{
    describePressedPaletteCell(column, row);
    const int palette = CellPalette(state.mapData, column, row, mapWidth());
    if (palette < 0)
        return;
    state.pickedCellIndex = row * mapWidth() + column;
    selectPalette(palette);
}

void frmMain::picPalMap_MouseMove(int buttons, int shift, int x, int y)
{
    // Rounded toward zero: during a drag just left of or above the view it frames the first cell.
    shpPalMapHover->move(BlockMarkerRect(x / kTileSize, y / kTileSize, 1, 1).topLeft());
    shpPalMapHover->show();
    // A left drag paints every cell passed over; a right drag keeps taking palettes.
    if (buttons != 0)
        picPalMap_MouseDown(buttons, shift, x, y);
}

void frmMain::picPalMap_MouseUp()
{
    finishStroke();
    tmrMaps->start();
    shpPalMap->show();
}

void frmMain::frmPalMap_MouseMove()
{
    shpPalMapHover->hide();
}
