// Test runner for the window: a headless QApplication, no real dialog or message box can ever
// block a test, and the editor's settings never touch the user's.
#include "app/ImportPictureDialog.h"
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"
#include "support/window/Controls.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

    // Settings go to Qt's test folder, never to the user's. Each test runs as a process of its
    // own, several at a time, so each also gets a settings folder of its own and starts from none.
    QStandardPaths::setTestModeEnabled(true);
    const QString testConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(testConfig);
    QTemporaryDir settingsDir(testConfig + QStringLiteral("/orvel-tests-XXXXXX"));
    if (!settingsDir.isValid())
        qFatal("no settings folder for the tests in %s", qPrintable(testConfig));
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
    ScopedImportDialogResponder noImportDialog([](ImportPictureDialog &) {
        ADD_FAILURE() << "unexpected Import Picture dialog";
    });
    // A control looked up by a name the window does not have fails the test at the lookup's line.
    testsupport::missingControlHook = [](const QString &name, const char *type,
                                         const std::source_location &where) {
        ADD_FAILURE_AT(where.file_name(), int(where.line()))
            << "the window has no " << type << " named " << name.toStdString();
    };
    return RUN_ALL_TESTS();
}
