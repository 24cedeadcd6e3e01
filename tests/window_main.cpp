// Test runner for the window: a headless QApplication, no real dialog or message box can ever
// block a test, and the editor's settings never touch the user's.
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // Test mode keeps the settings away from the user's; a folder of this run's own keeps the
    // tests that CTest runs side by side away from each other's.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());

    // Anything a test did not script fails loudly instead of waiting for a person.
    ScopedMsgResponder noBoxes([](const MsgRequest &request) {
        ADD_FAILURE() << "unexpected message box: " << request.title.toStdString() << ": "
                      << request.text.toStdString();
        return MsgAnswer::Cancel;
    });
    ScopedFileDialogResponder noDialogs([](const FileDialogRequest &request) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return FileDialogAnswer{};
    });
    return RUN_ALL_TESTS();
}
