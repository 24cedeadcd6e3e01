// Switching between the two entry forms, 4BPP and 8BPP, from the Mode menu: the questions, the
// tile set that 8BPP cannot number, the 4BPP-only controls and the map cleared at its old size.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/Captions.h"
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
    connect(mnu4BPP, &QAction::triggered, this, [this] { mnu4BPP_Click(); });
    connect(mnu8BPP, &QAction::triggered, this, [this] { mnu8BPP_Click(); });
}

void frmMain::mnu4BPP_Click()
{
    if (mnu4BPP->isChecked())
        return;
    tabsMaps->setSelectedTab(1);
    SwitchColourMode(4);
}

void frmMain::mnu8BPP_Click()
{
    if (mnu8BPP->isChecked())
        return;
    tabsMaps->setSelectedTab(1);
    frmPalMap->setEnabled(false);
    frmPalMap->hide();
    SwitchColourMode(8);
}

void frmMain::SwitchColourMode(int target)
{
    if (target != 4 && target != 8)
        return;
    const ColourMode mode = target == 4 ? ColourMode::Bpp4 : ColourMode::Bpp8;

    if (!state.tileSetPath.isEmpty()) {
        if (mode == ColourMode::Bpp8 && !TileSetFitsMode(state.tileSetWidth, state.tileSetHeight, mode)) {
            state.lastAnswer = MsgBox(this, Messages::TileSetTooBigFor8Bpp());
            if (state.lastAnswer != MsgAnswer::Yes)
                return;
            dropTileSet();
        } else {
            state.lastAnswer = MsgBox(this, Messages::ModeSwitchClearsMap());
            if (state.lastAnswer != MsgAnswer::Yes)
                return;
        }
        setFourBppControlsUsable(mode == ColourMode::Bpp4);
    }

    mnu4BPP->setChecked(mode == ColourMode::Bpp4);
    mnu8BPP->setChecked(mode == ColourMode::Bpp8);
    ClearTileMap(mode);
    setWindowTitle(WindowCaption(mode));
    state.baseCaption = windowTitle();
}

void frmMain::dropTileSet()
{
    state.tileSetPath.clear();
    SetControlsEnabled(false);
    picTileSet->clearPicture();
    picTileSet->setPictureSize(kEmptyTileSetSide, kEmptyTileSetSide);
    for (ScrollBar *bar : {VTSScroll, HTSScroll}) {
        bar->hide();
        bar->setEnabled(false);
        bar->setValue(0);
    }
}

void frmMain::setFourBppControlsUsable(bool usable)
{
    cmbPal->setEnabled(usable);
    chkFlipH->setEnabled(usable);
    chkFlipV->setEnabled(usable);
    if (!usable) {
        // 8-bit entries carry no flips: the boxes must not mirror what is painted.
        chkFlipH->setChecked(false);
        chkFlipV->setChecked(false);
    }
    chkFlipMulti->setEnabled(usable);
    mnuChangePals->menuAction()->setEnabled(usable);
    mnuOpenTMRMP->setEnabled(usable);
}
