// What the editor remembers from one run to the next beside its recent files: the folder each
// kind of file was last used in, where every open and save dialog then starts, and the window's
// position.
#include "app/EditorSettings.h"
#include "support/window/Controls.h"
#include "support/window/MapFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

using namespace testsupport;

namespace {

class AcrossRuns : public MapFileTest {
protected:
    // Runs the command with the dialog answering path; returns the folder it started in.
    QString folderOf(QAction *command, const QString &path = QString())
    {
        QString startedIn = QStringLiteral("(no dialog)");
        ScopedFileDialogResponder dialog([&](const FileDialogRequest &r) {
            startedIn = r.initialDir;
            return FileDialogAnswer{path, 1};
        });
        ScopedMsgResponder boxes([](const MsgRequest &r) {
            return r.buttons == MsgButtons::YesNoCancel ? MsgAnswer::No : MsgAnswer::Ok;
        });
        command->trigger();
        return startedIn;
    }

    QString folder(const char *name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
};

TEST_F(AcrossRuns, EachDialogStartsWhereItsKindOfFileWasLastUsed)
{
    const QString art = folder("art"), maps = folder("maps"), out = folder("out");
    const QString tiles = writeImage(TileSheet(8, 8), QStringLiteral("art/tiles.png"));
    const QString map = writeRaw(MixedMap(600, 2), QStringLiteral("maps/level.raw"));

    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTileSet")), QString()) << "cancelled: nothing to remember";
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTileSet"), tiles), QString());
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTileSet")), art);
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw"), map), QString()) << "maps have a folder of their own";
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw")), maps);
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuSaveTileMap"),
                       QDir(out).filePath(QStringLiteral("saved.raw"))), maps)
        << "opening and saving raw maps share one";
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw")), out);
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTileSet")), art);

    freshWindow();
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTileSet")), art) << "kept across runs";
    loadTileSet(tiles);
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw")), out);

    // A file opened without a dialog counts as well.
    const QString elsewhere = folder("elsewhere");
    const QString other = writeRaw(MixedMap(600, 2), QStringLiteral("elsewhere/other.raw"));
    {
        ScopedMsgResponder none([](const MsgRequest &r) {
            ADD_FAILURE() << r.text.toStdString();
            return MsgAnswer::Ok;
        });
        window->openFileOfKind(FileKind::RawMap, other);
    }
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw")), elsewhere);

    // A folder removed since leaves the choice to the system again.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    EXPECT_EQ(folderOf(Control<QAction>(*window, "mnuOpenTMRaw")), QString());
}

TEST_F(AcrossRuns, TheWindowComesBackWhereItWasLeft)
{
    const QSize size = window->size();
    window->showCentred();
    const QPoint centred = window->pos();
    const QPoint moved = centred + QPoint(-17, 9);
    window->move(moved);
    // Exit ends the event loop; the position is kept on the way out.
    QTimer::singleShot(0, window.get(), [this] { Control<QAction>(*window, "mnuExit")->trigger(); });
    QApplication::exec();

    freshWindow();
    window->showCentred();
    EXPECT_EQ(window->pos(), moved);
    EXPECT_EQ(window->size(), size) << "the size stays the layout's";

    // On no screen any more: centred as at a first start.
    EditorSettings().setWindowPosition(QPoint(-20000, -20000));
    freshWindow();
    window->showCentred();
    EXPECT_EQ(window->pos(), centred);
}

} // namespace
