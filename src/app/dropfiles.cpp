// Files dropped on the window: tile sets (pictures or tile data) and maps, told apart by their endings, opened by
// their commands with the same questions and rules as from the menu.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace {
QStringList localFiles(const QMimeData *mime)
{
    QStringList paths;
    if (!mime)
        return paths;
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}
} // namespace

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Any file is taken, so that one the editor cannot open gets a message saying why.
    if (localFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void frmMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (localFiles(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    const QStringList paths = localFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The program the files came from waits until the drop is over: the commands and their
    // questions come after it.
    QMetaObject::invokeMethod(this, [this, paths] { openDroppedFiles(paths); }, Qt::QueuedConnection);
}

void frmMain::openDroppedFiles(const QStringList &paths)
{
    // Tile sets first, so a tile set and its map can come in one drop.
    QStringList ordered = paths;
    std::stable_partition(ordered.begin(), ordered.end(), [](const QString &path) { return OpensAsTileSet(path); });
    for (const QString &path : std::as_const(ordered)) {
        const std::optional<FileKind> kind = FileKindByEnding(path);
        if (!kind) {
            MsgBox(this, Messages::FileKindUnknown(path));
            continue;
        }
        if (sayIfMissing(path) && sayIfNotAllowed(*kind, path))
            openFileOfKind(*kind, path);
    }
}
