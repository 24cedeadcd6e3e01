// The open dialog of each kind of file: its title and filter from the kind's row, started in the
// folder that kind was last used in, which a chosen file's folder then becomes.
#include "app/clsCommonDialog.h"
#include "app/frmMain.h"

QString frmMain::chooseFileToOpen(FileKind kind)
{
    const FileKindRow &row = FileKindRowOf(kind);
    const QString path = clsCommonDialog().ShowOpen(this, row.openTitle, dialogFolder(kind),
                                                    row.openFilter, DialogFlags::Open);
    // Remembered on choosing, whether or not the file is then taken.
    if (!path.isEmpty())
        rememberFolderOf(kind, path);
    return path;
}
