// Switching between the entry forms, 4BPP, 8BPP and 8BPP Text, from the Mode menu: the questions,
// the tile set that 8BPP cannot number, the controls each mode has a use for and the map cleared
// at its old size.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
#include "mapdata/SphereMap.h"
#include "widgets/Panel.h"
#include "widgets/PictureBox.h"
#include "widgets/ScrollBar.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

namespace {
// The empty tile set view a dropped tile set leaves behind.
constexpr int kEmptyTileSetSide = 128;
} // namespace

void frmMain::connectColourMode()
{
    // The menu rows keep these marks under the handlers' control: a click leaves the mark as it
    // was, so the handlers see the mode before the click.
    connect(mnu4BPP, &QAction::triggered, this, &frmMain::mnu4BPP_Click);
    connect(mnu8BPP, &QAction::triggered, this, &frmMain::mnu8BPP_Click);
    connect(mnu8BPPText, &QAction::triggered, this, &frmMain::mnu8BPPText_Click);
}

void frmMain::mnu4BPP_Click()
{
    if (colourMode() == ColourMode::Bpp4)
        return;
    tabsMaps->setSelectedTab(1);
    SwitchColourMode(4);
}

void frmMain::mnu8BPP_Click()
{
    if (colourMode() == ColourMode::Bpp8)
        return;
    tabsMaps->setSelectedTab(1);
    frmPalMap->setEnabled(false);
    frmPalMap->hide();
    SwitchColourMode(8);
}

void frmMain::mnu8BPPText_Click()
{
    if (colourMode() == ColourMode::Bpp8Text)
        return;
    // As for 8BPP: 256-colour tiles take no palette, so there is no palette map to show.
    tabsMaps->setSelectedTab(1);
    frmPalMap->setEnabled(false);
    frmPalMap->hide();
    switchToMode(ColourMode::Bpp8Text);
}

void frmMain::SwitchColourMode(int target)
{
    if (target == 4)
        switchToMode(ColourMode::Bpp4);
    else if (target == 8)
        switchToMode(ColourMode::Bpp8);
}

void frmMain::switchToMode(ColourMode mode)
{
    // Without palettes the palette map is never drawn again: it keeps the picture it has, which
    // must be drawn now if it was left for later.
    if (HasPalettes(colourMode()) && !HasPalettes(mode))
        paletteMapImage();
    if (!state.tileSetPath.isEmpty()) {
        // Only 8BPP numbers fewer tiles than the others can have loaded.
        if (state.tileSet.tileCount > MaxTiles(mode)) {
            state.lastAnswer = MsgBox(this, Messages::TileSetTooBigFor8Bpp());
            if (state.lastAnswer != MsgAnswer::Yes)
                return;
            dropTileSet();
        } else {
            state.lastAnswer = MsgBox(this, Messages::ModeSwitchClearsMap());
            if (state.lastAnswer != MsgAnswer::Yes)
                return;
        }
        setModeControlsUsable(mode);
    }

    state.colourMode = mode;
    mnu4BPP->setChecked(mode == ColourMode::Bpp4);
    mnu8BPP->setChecked(mode == ColourMode::Bpp8);
    mnu8BPPText->setChecked(mode == ColourMode::Bpp8Text);
    ClearTileMap(mode);
    // The placed palettes stay; the other mode numbers the tile set's colours otherwise.
    if (drawsRealColours())
        showTileSetInListBank();
    // The steps before hold entries of the other size; the user has agreed to lose the map.
    clearHistory();
    setWindowTitle(WindowCaption(mode));
    state.baseCaption = windowTitle();
}

void frmMain::switchToModeUnasked(ColourMode mode)
{
    if (mode == colourMode())
        return;
    // Without a tile set the Mode menu asks nothing.
    if (!state.tileSetPath.isEmpty())
        dropTileSet();
    switch (mode) {
    case ColourMode::Bpp4:
        mnu4BPP_Click();
        break;
    case ColourMode::Bpp8:
        mnu8BPP_Click();
        break;
    case ColourMode::Bpp8Text:
        mnu8BPPText_Click();
        break;
    }
}

void frmMain::dropTileSet()
{
    state.tileSetPath.clear();
    followTileSetFile(); // no tile set, nothing to watch
    // Its palettes stay kept for it, but go with it from the window.
    state.palettes.clear();
    state.realColours = false;
    palettesChanged();
    SetControlsEnabled(false);
    clearTileSet(QSize(kEmptyTileSetSide, kEmptyTileSetSide));
    for (ScrollBar *bar : {VTSScroll, HTSScroll}) {
        bar->hide();
        bar->setEnabled(false);
        bar->setValue(0);
    }
}

void frmMain::setModeControlsUsable(ColourMode mode)
{
    const bool flips = HasFlips(mode);
    cmbPal->setEnabled(HasPalettes(mode));
    chkFlipH->setEnabled(flips);
    chkFlipV->setEnabled(flips);
    if (!flips) {
        // 8-bit entries carry no flips: the boxes must not mirror what is painted.
        chkFlipH->setChecked(false);
        chkFlipV->setChecked(false);
    }
    chkFlipMulti->setEnabled(flips);
    mnuChangePals->menuAction()->setEnabled(HasPalettes(mode));
    mnuOpenTMRMP->setEnabled(ImportsSphereMaps(mode));
}
