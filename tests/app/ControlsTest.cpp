// The tests' lookup of the window's controls by object name (support/window/Controls.h): it finds
// controls, array elements, menus, menu entries and the window's inner objects by the names of
// their members, and a name the window does not have fails the test at the line that looked.
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "support/window/Controls.h"
#include "widgets/PictureBox.h"

#include <QAction>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>

using testsupport::Control;
using testsupport::PulseTimer;

namespace {

TEST(Controls, FindControlsArrayElementsMenusAndInnerObjectsByTheirMembersNames)
{
    frmMain window;
    EXPECT_EQ(Control<PictureBox>(window, "picTileMap")->size(), QSize(240, 160));
    EXPECT_EQ(Control<QPushButton>(window, "cmdShiftTM3")->text(), QStringLiteral("L"));
    EXPECT_EQ(Control<QAction>(window, QStringLiteral("mnuChangePal%1").arg(15))->text(),
              QStringLiteral("Palette &F [16]"));
    // A menu and its entry in the menu above share the name; the type tells them apart.
    QMenu *presets = Control<QMenu>(window, QLatin1String("mnuPresetSizes"));
    EXPECT_EQ(Control<QAction>(window, "mnuPresetSizes"), presets->menuAction());
    EXPECT_EQ(Control<QUndoStack>(window, "mapHistory")->undoLimit(), frmMain::kHistorySteps);
    EXPECT_EQ(Control<QFileSystemWatcher>(window, "tileSetWatcher")->files(), QStringList());
    EXPECT_EQ(Control<QTimer>(window, "tmrTileSetReload")->interval(), frmMain::kTileSetQuietMs);
}

TEST(Controls, FindTheTwoPulseTimersThatHaveNoName)
{
    frmMain window;
    QTimer *tileSet = PulseTimer(window, "tmrTileSet");
    QTimer *maps = PulseTimer(window, "tmrMaps");
    ASSERT_TRUE(tileSet && maps);
    EXPECT_NE(tileSet, maps);
    for (QTimer *timer : {tileSet, maps}) {
        EXPECT_EQ(timer->interval(), frmMain::kMarkerPulseMs);
        EXPECT_FALSE(timer->isActive());
    }
    window.SetControlsEnabled(true);
    EXPECT_TRUE(tileSet->isActive());
    EXPECT_TRUE(maps->isActive());
}

TEST(Controls, FindAboutWhileItIsOpenAndTheWindowsOwnControlsBeforeItsNamesakes)
{
    frmMain window;
    window.show();
    window.showAbout();
    frmAbout *about = Control<frmAbout>(window, "frmAbout");
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    // About has a picIcon and a lblVersion of its own.
    EXPECT_NE(Control<PictureBox>(window, "picIcon"), about->picIcon);
    EXPECT_EQ(Control<PictureBox>(window, "picIcon")->window(), &window);
    EXPECT_EQ(Control<QLabel>(window, "lblVersion")->window(), &window);
    about->close();
}

TEST(Controls, ANameTheWindowDoesNotHaveFailsAtTheLineThatLookedItUp)
{
    frmMain window;
    ::testing::TestPartResultArray failures;
    int line = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        line = __LINE__ + 1;
        EXPECT_EQ(Control<QLabel>(window, "lblNowhere"), nullptr);
    }
    ASSERT_EQ(failures.size(), 1);
    const ::testing::TestPartResult &failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    EXPECT_TRUE(std::string(failure.file_name()).ends_with("ControlsTest.cpp")) << failure.file_name();
    EXPECT_EQ(failure.line_number(), line);
    EXPECT_NE(std::string(failure.message()).find("the window has no QLabel named lblNowhere"), std::string::npos)
        << failure.message();

    // The right name with the wrong type is no control either, nor a pulse timer it does not know.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Control<QAction>(window, "picTileMap"), nullptr),
                            "the window has no QAction named picTileMap");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(PulseTimer(window, "tmrTileSetReload"), nullptr),
                            "the window has no unnamed pulse QTimer named tmrTileSetReload");
}

} // namespace
