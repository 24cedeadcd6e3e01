// The desktop entry a file manager starts the editor by: its command takes the files selected,
// in the order they were selected, and the editor tells them apart by their endings.
#include "cli/CommandLine.h"

#include "support/QtPrinters.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The value of key in the [Desktop Entry] group; empty when the file or the key is missing.
QString DesktopEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    bool inEntry = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The arguments a file manager runs the command with: %F becomes the files, one argument each,
// or nothing when there are none.
QStringList Expanded(const QString &command, const QStringList &files)
{
    QStringList arguments;
    for (const QString &word : command.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("%F"))
            arguments << files;
        else
            arguments << word;
    }
    return arguments;
}

TEST(DesktopEntry, OpensTheFilesSelectedInAnyOrder)
{
    const QString command = DesktopEntryValue(QStringLiteral(ORVEL_RESOURCES_DIR "/orvel.desktop"),
                                              QStringLiteral("Exec"));
    ASSERT_EQ(command, QStringLiteral("orvel %F"));

    struct Case {
        QStringList selected;
        const char *tileSet;
        const char *map;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{QStringLiteral("/art/level.bin"), QStringLiteral("/art/tiles.png")}, "/art/tiles.png", "/art/level.bin"},
        {{QStringLiteral("/art/tiles.gif"), QStringLiteral("/art/level.rmp")}, "/art/tiles.gif", "/art/level.rmp"},
        {{QStringLiteral("/art/level.raw")}, "", "/art/level.raw"},
    };
    for (const Case &c : cases) {
        const QStringList arguments = Expanded(command, c.selected);
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_FALSE(RunsWithoutWindow(arguments));
        const CommandLineParse parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
        EXPECT_EQ(parsed.request.command, CommandKind::StartEditor);
        EXPECT_EQ(parsed.request.tileSetPath, QString::fromLatin1(c.tileSet));
        EXPECT_EQ(parsed.request.mapPath, QString::fromLatin1(c.map));
    }
}

} // namespace
