// Benchmark entry point: a headless QApplication, so benchmarks can drive the main window.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The headless screen is 1920 x 1080, as a common desktop's is, so that a window can grow to
// fill one: Qt's offscreen platform reads its screens from a JSON file named on the platform.
QByteArray offscreenPlatform(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920,)"
                        R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})")
               < 0)
        return "offscreen";
    return "offscreen:configfile=" + QFile::encodeName(path);
}
} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir platformDir;
    qputenv("QT_QPA_PLATFORM", offscreenPlatform(platformDir));
    QApplication app(argc, argv);
    // The window remembers the files it opens: keep that out of the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settingsDir;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
