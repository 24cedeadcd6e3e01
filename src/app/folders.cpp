// The folder each open and save dialog starts in: the one last used for that kind of file, kept
// across runs. Raw maps share theirs between opening and saving.
#include "app/frmMain.h"

#include <QDir>
#include <QFileInfo>

QString frmMain::dialogFolder(FileKind kind) const
{
    // A folder removed since gives way to the system's choice.
    const QString folder = settings_.folderFor(kind);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void frmMain::rememberFolderOf(FileKind kind, const QString &path)
{
    if (path.isEmpty())
        return;
    settings_.setFolderFor(kind, QFileInfo(path).absolutePath());
}
