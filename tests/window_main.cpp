// Test runner for the window: a headless QApplication, and no real dialog or message box can
// ever block a test.
#include "app/MessageBox.h"
#include "app/clsCommonDialog.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);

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
