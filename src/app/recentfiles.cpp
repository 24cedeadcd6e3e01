// File > Open Recent: the tile sets and maps opened or saved lately, newest first, each running
// its own command again with its path; "Clear List" empties it. The list is kept in the settings.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/RegularFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

void frmMain::connectRecentFiles()
{
    connect(mnuClearRecent, &QAction::triggered, this, &frmMain::mnuClearRecent_Click);
    // Another running editor may have added files since.
    connect(mnuOpenRecent, &QMenu::aboutToShow, this, &frmMain::rebuildRecentMenu);
    // The entries are usable exactly when the commands they run are.
    for (QAction *followed : entriesThatAllowOpening())
        connect(followed, &QAction::enabledChanged, this, &frmMain::enableRecentEntries);
    rebuildRecentMenu();
}

QList<QAction *> frmMain::recentFileEntries() const
{
    return recentEntries_;
}

void frmMain::noteFileUsed(FileKind kind, const QString &path)
{
    settings_.setRecentFiles(WithRecentFile(settings_.recentFiles(), RecentFile{kind, path}));
    rememberFolderOf(kind, path);
    rebuildRecentMenu();
}

void frmMain::rebuildRecentMenu()
{
    const QList<RecentFile> files = settings_.recentFiles();
    if (!menuShowsRecentFiles(files))
        showRecentFilesInMenu(files);
    mnuSepRecent->setVisible(!files.isEmpty());
    mnuClearRecent->setEnabled(!files.isEmpty());
    enableRecentEntries();
}

bool frmMain::menuShowsRecentFiles(const QList<RecentFile> &files) const
{
    // A relative path (hand-edited) reads from the working folder, which may have changed since.
    if (files.size() != recentEntries_.size() || files.size() != recentKinds_.size())
        return false;
    for (qsizetype i = 0; i < files.size(); ++i)
        if (recentKinds_[i] != files[i].kind || recentEntries_[i]->data().toString() != files[i].path
            || QDir::isRelativePath(files[i].path))
            return false;
    return true;
}

void frmMain::showRecentFilesInMenu(const QList<RecentFile> &files)
{
    // The entries there are take the new list's files in their order; only a longer or shorter
    // list makes or lets go of some. An entry let go may be the one whose command is running right
    // now: it goes once that is over.
    while (recentEntries_.size() > files.size()) {
        QAction *old = recentEntries_.takeLast();
        mnuOpenRecent->removeAction(old);
        old->deleteLater();
    }
    for (qsizetype i = recentEntries_.size(); i < files.size(); ++i) {
        auto *entry = new QAction(mnuOpenRecent);
        entry->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i));
        mnuOpenRecent->insertAction(mnuSepRecent, entry);
        connect(entry, &QAction::triggered, this, [this, i] { openRecentFile(int(i)); });
        recentEntries_ << entry;
    }
    recentKinds_.clear();
    for (qsizetype i = 0; i < files.size(); ++i) {
        QAction *entry = recentEntries_[i];
        entry->setText(RecentFileMenuText(int(i), files[i].path));
        entry->setData(files[i].path);
        entry->setStatusTip(QDir::toNativeSeparators(files[i].path));
        recentKinds_ << files[i].kind;
    }
}

void frmMain::enableRecentEntries()
{
    for (qsizetype i = 0; i < recentEntries_.size(); ++i)
        recentEntries_[i]->setEnabled(allowsOpening(recentKinds_[i]));
}

void frmMain::openRecentFile(int index)
{
    if (index < 0 || index >= recentEntries_.size())
        return;
    // The file as the menu showed it, whatever the settings hold by now.
    const RecentFile file{recentKinds_[index], recentEntries_[index]->data().toString()};
    if (KindOfPath(file.path) == PathKind::Missing) {
        QFile gone(file.path);
        const QString reason = gone.open(QIODevice::ReadOnly) ? QString() : gone.errorString();
        settings_.setRecentFiles(WithoutRecentFile(settings_.recentFiles(), file));
        rebuildRecentMenu();
        MsgBox(this, Messages::RecentFileGone(file.path, reason));
        return;
    }
    if (sayIfNotAllowed(file.kind, file.path))
        openFileOfKind(file.kind, file.path);
}

void frmMain::mnuClearRecent_Click()
{
    settings_.setRecentFiles({});
    rebuildRecentMenu();
}
