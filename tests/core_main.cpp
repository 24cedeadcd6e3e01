// Test runner for the core library: a headless QGuiApplication, so that image readers and their
// plug-ins behave as in the editor. Nothing here may need Qt Widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
