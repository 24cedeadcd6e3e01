// The main window right after start-up, the enabling sweep in both modes, About and its return.
#include "app/frmAbout.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace testsupport;

namespace {

// Usable: enabled itself and inside enabled panels.
bool usable(QWidget *w)
{
    return w->isEnabledTo(w->window()) && w->window()->isEnabled();
}

class MainWindow : public WindowTest {};

TEST_F(MainWindow, StartsWithOnlyTheTileSetEntryExitModesAboutAndTabsUsable)
{
    frmMain &w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_EQ(w.state.baseCaption, QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_EQ(w.lblVersion->text(), QStringLiteral("v1.1"));
    EXPECT_EQ(w.state.mapData.size(), 1200u);
    EXPECT_TRUE(std::all_of(w.state.mapData.begin(), w.state.mapData.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(w.colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(w.mapWidth(), 30);
    EXPECT_EQ(w.mapHeight(), 20);
    EXPECT_EQ(w.client->size(), QSize(441, 491));

    for (QAction *a : {w.mnuOpenTileSet, w.mnuExit, w.mnu4BPP, w.mnu8BPP, w.mnuAbout})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(usable(w.picIcon));
    EXPECT_TRUE(usable(w.tabsMaps->tabBar()));
    EXPECT_FALSE(w.mnuSaveTileMap->isEnabled());
    EXPECT_FALSE(w.mnuOpenTileMap->menuAction()->isEnabled());
    for (QWidget *c : {static_cast<QWidget *>(w.cmbPal), static_cast<QWidget *>(w.chkFlipH),
                       static_cast<QWidget *>(w.cmdIncW), static_cast<QWidget *>(w.cmdResetSel),
                       static_cast<QWidget *>(w.chkFlipMulti), static_cast<QWidget *>(w.cmbTMSize),
                       static_cast<QWidget *>(w.txtTMW), static_cast<QWidget *>(w.cmdShiftTM[0])})
        EXPECT_FALSE(usable(c)) << c->objectName().toStdString();
    EXPECT_FALSE(w.picTileSet->isVisible());
    EXPECT_FALSE(w.shpTileSet->isVisible());
    EXPECT_FALSE(w.tmrTileSet->isActive());
    EXPECT_FALSE(w.tmrMaps->isActive());
    EXPECT_EQ(w.frmTileSet->title(), QStringLiteral("TileSet (00,00)"));
    EXPECT_EQ(w.frmTileMap->title(), QStringLiteral("TileMap (00,00)"));
    EXPECT_EQ(w.frmSize->title(), QStringLiteral("TileMap (30x20)"));
}

TEST_F(MainWindow, SweepOffThenOnKeepsTheModeRules)
{
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        SCOPED_TRACE(mode == ColourMode::Bpp4 ? "4BPP" : "8BPP");
        frmMain &w = *window;
        useMode(mode);
        w.SetControlsEnabled(false);
        EXPECT_FALSE(w.mnuAbout->isEnabled());
        EXPECT_FALSE(w.mnuHelp->menuAction()->isEnabled());
        EXPECT_FALSE(w.frmBlockSettings->isEnabled());
        EXPECT_FALSE(w.tmrTileSet->isActive());
        for (QAction *a : {w.mnuOpenTileSet, w.mnuExit, w.mnu4BPP, w.mnu8BPP})
            EXPECT_TRUE(a->isEnabled());

        w.SetControlsEnabled(true);
        EXPECT_TRUE(w.tmrTileSet->isActive());
        EXPECT_TRUE(w.tmrMaps->isActive());
        EXPECT_TRUE(w.mnuHelp->menuAction()->isEnabled());
        EXPECT_TRUE(w.mnuAbout->isEnabled());
        EXPECT_TRUE(w.cmdIncW->isEnabled());
        const bool bpp4 = mode == ColourMode::Bpp4;
        EXPECT_EQ(w.cmbPal->isEnabled(), bpp4);
        EXPECT_EQ(w.chkFlipH->isEnabled(), bpp4);
        EXPECT_EQ(w.chkFlipV->isEnabled(), bpp4);
        EXPECT_EQ(w.chkFlipMulti->isEnabled(), bpp4);
        EXPECT_EQ(w.mnuChangePals->menuAction()->isEnabled(), bpp4);
        EXPECT_EQ(w.mnuOpenTMRMP->isEnabled(), bpp4);
        // The map scroll bars are left to the size display.
        EXPECT_FALSE(w.HMapScroll[0]->isEnabled());
    }
}

TEST_F(MainWindow, AboutDisablesTheMainWindowUntilItCloses)
{
    frmMain &w = *window;
    w.mnuAbout->trigger();
    ASSERT_TRUE(w.aboutWindow);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.aboutWindow->isEnabled());
    EXPECT_TRUE(w.aboutWindow->isVisible());
    EXPECT_EQ(w.aboutWindow->size(), QSize(329, 57));
    EXPECT_EQ(w.aboutWindow->lblVersion->text(), QStringLiteral("v1.1"));
    EXPECT_EQ(w.aboutWindow->frameGeometry().center(), w.frameGeometry().center());

    w.aboutWindow->close();
    EXPECT_TRUE(w.isEnabled());

    // The logo opens it too.
    Click(w.picIcon, QPoint(5, 5));
    ASSERT_TRUE(w.aboutWindow);
    EXPECT_FALSE(w.isEnabled());
    w.aboutWindow->close();
    EXPECT_TRUE(w.isEnabled());
}

} // namespace
