// The main window right after start-up, the enabling sweep in both modes, About and its return.
#include "app/frmAbout.h"
#include "support/window/Controls.h"
#include "support/window/WindowDriver.h"
#include "widgets/Panel.h"
#include "widgets/TabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <string>

using namespace testsupport;

namespace {

// Usable: enabled itself and inside enabled panels.
bool usable(QWidget *w)
{
    // isEnabledTo looks at the widget and its parents up to the window but not at the window
    // itself, so the window's own flag is asked as well. w must not be null.
    return w->isEnabledTo(w->window()) && w->window()->isEnabled();
}

class MainWindow : public WindowTest {};

// Whether each widget and menu entry of the window can be used, by name.
struct EnabledSnapshot {
    // QPointer becomes null when its object is deleted, so an entry that vanished while About was
    // open is noticed instead of being read through a dead pointer.
    QList<QPair<QPointer<QObject>, bool>> states;

    // The searches go down through all descendants but leave out the window itself, so a test that
    // uses the snapshot checks the window's own flag separately.
    explicit EnabledSnapshot(const frmMain &w)
    {
        // A widget's isEnabled() is also false when a parent is off. Taken while the window is
        // disabled, the snapshot would record its child widgets as off, so it has to come before
        // About opens.
        for (QWidget *c : w.findChildren<QWidget *>())
            states.append({c, c->isEnabled()});
        for (QAction *a : w.findChildren<QAction *>())
            states.append({a, a->isEnabled()});
    }
    // The names of those that differ now from when the snapshot was taken.
    QStringList changedSince() const
    {
        // Only objects known at the snapshot are compared; anything created later does not count.
        // An object without a name adds an empty string, so the list still differs from an empty
        // one.
        QStringList changed;
        for (const auto &[object, enabled] : states) {
            if (!object)
                changed << QStringLiteral("(gone)");
            else if (auto *a = qobject_cast<QAction *>(object); a && a->isEnabled() != enabled)
                changed << a->objectName();
            else if (auto *c = qobject_cast<QWidget *>(object); c && c->isEnabled() != enabled)
                changed << c->objectName();
        }
        return changed;
    }
};

TEST_F(MainWindow, StartsWithOnlyTheTileSetEntryExitModesAboutAndTabsUsable)
{
    frmMain &w = *window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_EQ(w.state.baseCaption, QStringLiteral("ORVEL [4BPP Mode]"));
    EXPECT_EQ(Control<QLabel>(w, "lblVersion")->text(), QStringLiteral("v1.1"));
    // 30 x 20 cells at 2 bytes for a 4BPP entry make 1200 bytes.
    EXPECT_EQ(w.state.mapData.size(), 1200u);
    EXPECT_TRUE(std::all_of(w.state.mapData.begin(), w.state.mapData.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(w.colourMode(), ColourMode::Bpp4);
    EXPECT_EQ(w.mapWidth(), 30);
    EXPECT_EQ(w.mapHeight(), 20);
    EXPECT_EQ(Control<QWidget>(w, "client")->size(), QSize(441, 491));

    for (QAction *a : {Control<QAction>(w, "mnuOpenTileSet"), Control<QAction>(w, "mnuExit"),
                       Control<QAction>(w, "mnu4BPP"), Control<QAction>(w, "mnu8BPP"),
                       Control<QAction>(w, "mnuAbout")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(usable(Control<PictureBox>(w, "picIcon")));
    EXPECT_TRUE(usable(Control<TabStrip>(w, "tabsMaps")->tabBar()));
    EXPECT_FALSE(Control<QAction>(w, "mnuSaveTileMap")->isEnabled());
    // A submenu is greyed through the action that represents it in its parent menu, so that action
    // is asked, not the QMenu.
    EXPECT_FALSE(Control<QMenu>(w, "mnuOpenTileMap")->menuAction()->isEnabled());
    // The casts give the list one element type. usable() is also false when just an enclosing
    // panel is off, so the test leaves open at which level a control is disabled.
    for (QWidget *c : {static_cast<QWidget *>(Control<QComboBox>(w, "cmbPal")),
                       static_cast<QWidget *>(Control<QCheckBox>(w, "chkFlipH")),
                       static_cast<QWidget *>(Control<QPushButton>(w, "cmdIncW")),
                       static_cast<QWidget *>(Control<QPushButton>(w, "cmdResetSel")),
                       static_cast<QWidget *>(Control<QCheckBox>(w, "chkFlipMulti")),
                       static_cast<QWidget *>(Control<QComboBox>(w, "cmbTMSize")),
                       static_cast<QWidget *>(Control<QLineEdit>(w, "txtTMW")),
                       static_cast<QWidget *>(Control<QPushButton>(w, "cmdShiftTM0"))})
        EXPECT_FALSE(usable(c)) << c->objectName().toStdString();
    EXPECT_FALSE(Control<PictureBox>(w, "picTileSet")->isVisible());
    EXPECT_FALSE(Control<RectMarker>(w, "shpTileSet")->isVisible());
    EXPECT_FALSE(PulseTimer(w, "tmrTileSet")->isActive());
    EXPECT_FALSE(PulseTimer(w, "tmrMaps")->isActive());
    EXPECT_EQ(Control<Panel>(w, "frmTileSet")->title(), QStringLiteral("TileSet (00,00)"));
    EXPECT_EQ(Control<Panel>(w, "frmTileMap")->title(), QStringLiteral("TileMap (00,00)"));
    EXPECT_EQ(Control<Panel>(w, "frmSize")->title(), QStringLiteral("TileMap (30x20)"));
}

TEST_F(MainWindow, SweepOffThenOnKeepsTheModeRules)
{
    // Both passes use the same window, so the 8BPP pass starts from one whose controls were
    // switched on and whose timers were running.
    for (ColourMode mode : {ColourMode::Bpp4, ColourMode::Bpp8}) {
        SCOPED_TRACE(mode == ColourMode::Bpp4 ? "4BPP" : "8BPP");
        frmMain &w = *window;
        useMode(mode);
        w.SetControlsEnabled(false);
        EXPECT_FALSE(Control<QAction>(w, "mnuAbout")->isEnabled());
        EXPECT_FALSE(Control<QMenu>(w, "mnuHelp")->menuAction()->isEnabled());
        EXPECT_FALSE(Control<Panel>(w, "frmBlockSettings")->isEnabled());
        EXPECT_FALSE(PulseTimer(w, "tmrTileSet")->isActive());
        // These four entries stay enabled when the rest is swept off; mnuAbout, also usable at the
        // start, does not.
        for (QAction *a : {Control<QAction>(w, "mnuOpenTileSet"), Control<QAction>(w, "mnuExit"),
                           Control<QAction>(w, "mnu4BPP"), Control<QAction>(w, "mnu8BPP")})
            EXPECT_TRUE(a->isEnabled());

        // The test loads no tile set itself, yet cmdIncW, which is off at the start, must be on
        // afterwards. Deciding whether it is time to switch the controls on is left to the caller.
        w.SetControlsEnabled(true);
        EXPECT_TRUE(PulseTimer(w, "tmrTileSet")->isActive());
        EXPECT_TRUE(PulseTimer(w, "tmrMaps")->isActive());
        EXPECT_TRUE(Control<QMenu>(w, "mnuHelp")->menuAction()->isEnabled());
        EXPECT_TRUE(Control<QAction>(w, "mnuAbout")->isEnabled());
        EXPECT_TRUE(Control<QPushButton>(w, "cmdIncW")->isEnabled());
        // Comparing with bpp4 checks both directions: on in 4BPP, off in 8BPP. Entries of 8BPP
        // maps carry neither palette nor mirror bits, so those controls would have nothing to
        // change there.
        const bool bpp4 = mode == ColourMode::Bpp4;
        EXPECT_EQ(Control<QComboBox>(w, "cmbPal")->isEnabled(), bpp4);
        EXPECT_EQ(Control<QCheckBox>(w, "chkFlipH")->isEnabled(), bpp4);
        EXPECT_EQ(Control<QCheckBox>(w, "chkFlipV")->isEnabled(), bpp4);
        EXPECT_EQ(Control<QCheckBox>(w, "chkFlipMulti")->isEnabled(), bpp4);
        EXPECT_EQ(Control<QMenu>(w, "mnuChangePals")->menuAction()->isEnabled(), bpp4);
        EXPECT_EQ(Control<QAction>(w, "mnuOpenTMRMP")->isEnabled(), bpp4);
        // The map scroll bars are left to the size display.
        EXPECT_FALSE(Control<ScrollBar>(w, "HMapScroll0")->isEnabled());
    }
}

TEST_F(MainWindow, AboutDisablesTheMainWindowUntilItCloses)
{
    frmMain &w = *window;
    // trigger() comes back while About is still open. Were it opened by a blocking exec(), the
    // checks below would not be reached until it had closed.
    Control<QAction>(w, "mnuAbout")->trigger();
    ASSERT_TRUE(Control<frmAbout>(w, "frmAbout"));
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(Control<frmAbout>(w, "frmAbout")->isEnabled());
    EXPECT_TRUE(Control<frmAbout>(w, "frmAbout")->isVisible());
    EXPECT_EQ(Control<frmAbout>(w, "frmAbout")->size(), QSize(329, 57));
    EXPECT_EQ(Control<frmAbout>(w, "frmAbout")->lblVersion->text(), QStringLiteral("v1.1"));
    EXPECT_EQ(Control<frmAbout>(w, "frmAbout")->frameGeometry().center(), w.frameGeometry().center());

    Control<frmAbout>(w, "frmAbout")->close();
    EXPECT_TRUE(w.isEnabled());

    // The logo opens it too.
    Click(Control<PictureBox>(w, "picIcon"), QPoint(5, 5));
    // Looked up again instead of kept from the first opening, so it does not matter whether About
    // is built anew or shown again.
    ASSERT_TRUE(Control<frmAbout>(w, "frmAbout"));
    EXPECT_FALSE(w.isEnabled());
    Control<frmAbout>(w, "frmAbout")->close();
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(MainWindow, ClosingAboutGivesBackWhatWasUsableBeforeMenusAndSubmenusIncluded)
{
    enum Setup { NoTileSet, TileSet4Bpp, TileSet8Bpp, PaletteMapShown };
    const std::pair<Setup, const char *> setups[] = {
        {NoTileSet, "no tile set"},
        {TileSet4Bpp, "a tile set"},
        {TileSet8Bpp, "a tile set in 8BPP"},
        {PaletteMapShown, "the palette map shown"},
    };
    const char *openers[] = {"mnuAbout", "picIcon"};
    for (const auto &[setup, name] : setups) {
        // Four setups by two openers make eight runs. A failed ASSERT leaves the whole test, so
        // the runs after it are skipped.
        for (const char *opener : openers) {
            SCOPED_TRACE(std::string(name) + ", opened by " + opener);
            // Each run gets its own window, since the mode, tile set and tab of the run before
            // would otherwise change what the snapshot sees. w is bound only after this call, so
            // it refers to the new window.
            freshWindow();
            if (setup == TileSet8Bpp)
                useMode(ColourMode::Bpp8);
            if (setup != NoTileSet)
                loadTileSet(8, 8);
            if (setup == PaletteMapShown)
                Control<TabStrip>(*window, "tabsMaps")->setSelectedTab(2);
            frmMain &w = *window;
            const EnabledSnapshot before(w);

            if (opener == std::string("mnuAbout"))
                Control<QAction>(w, "mnuAbout")->trigger();
            else
                Click(Control<PictureBox>(w, "picIcon"), QPoint(5, 5));
            frmAbout *about = Control<frmAbout>(w, "frmAbout");
            ASSERT_TRUE(about);
            ASSERT_FALSE(w.isEnabled());
            // The close box: the window system asks the window to close.
            ASSERT_TRUE(about->windowHandle());
            about->windowHandle()->close();
            ASSERT_FALSE(about->isVisible());

            EXPECT_TRUE(w.isEnabled());
            // Comparing with an empty list, not with a count, makes a failure print the names of
            // what changed.
            EXPECT_EQ(before.changedSince(), QStringList());
        }
    }
}

TEST_F(MainWindow, AfterAboutAtStartTheMapCommandsStillWaitForATileSet)
{
    frmMain &w = *window;
    Control<QAction>(w, "mnuAbout")->trigger();
    Control<frmAbout>(w, "frmAbout")->windowHandle()->close();
    // Switching everything on when About closes would enable these two submenus with no tile set
    // loaded; the states from before have to come back.
    EXPECT_FALSE(Control<QMenu>(w, "mnuOpenTileMap")->menuAction()->isEnabled());
    EXPECT_FALSE(Control<QMenu>(w, "mnuExtraTools")->menuAction()->isEnabled());

    // Ctrl+O opens nothing: its entry is in the submenu that is still off.
    bool dialogShown = false;
    ScopedFileDialogResponder dialog([&](const FileDialogRequest &) {
        dialogShown = true;
        return FileDialogAnswer{};
    });
    w.activateWindow();
    // Shortcuts reach only the active window. Without this ASSERT the test could pass on an
    // inactive window simply because the key had no effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_FALSE(dialogShown);
}

} // namespace
