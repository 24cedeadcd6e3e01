// The placed palette files follow their files: a change on disk, once the file has been quiet for
// a moment, gives the views its new colours; Reload TileSet reads every one again by hand. A file
// refused by then keeps the colours it gave, and says why.
#include "app/MessageBox.h"
#include "app/Messages.h"
#include "app/frmMain.h"
#include "mapdata/RegularFile.h"
#include "palette/PaletteFile.h"
#include "palette/PaletteMessages.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

namespace {
bool samePath(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}
} // namespace

void frmMain::connectPaletteWatch()
{
    paletteWatcher = new QFileSystemWatcher(this);
    paletteWatcher->setObjectName(QStringLiteral("paletteWatcher"));
    // One save sends several signals: the files are read once they have stopped.
    tmrPaletteReload = new QTimer(this);
    tmrPaletteReload->setObjectName(QStringLiteral("tmrPaletteReload"));
    tmrPaletteReload->setSingleShot(true);
    tmrPaletteReload->setInterval(kTileSetQuietMs);
    connect(paletteWatcher, &QFileSystemWatcher::fileChanged, this, [this] { tmrPaletteReload->start(); });
    connect(paletteWatcher, &QFileSystemWatcher::directoryChanged, this, &frmMain::paletteFolderChanged);
    connect(tmrPaletteReload, &QTimer::timeout, this, [this] { reloadPalettes(false); });
}

void frmMain::followPaletteFiles()
{
    tmrPaletteReload->stop();
    // The tile set's own table follows the tile set's file.
    QSet<QString> files;
    for (const PlacedPalette &placed : state.palettes.placed())
        if (state.tileSetPath.isEmpty() || !samePath(placed.path, state.tileSetPath))
            files.insert(placed.path);

    QHash<QString, QString> stamps;
    for (const QString &file : std::as_const(files))
        stamps.insert(file, paletteStamps_.contains(file) ? paletteStamps_.value(file) : FileChangeStamp(file));
    paletteStamps_ = stamps;
    for (auto it = lastPaletteRefusals_.begin(); it != lastPaletteRefusals_.end();)
        it = files.contains(it.key()) ? std::next(it) : lastPaletteRefusals_.erase(it);

    const QStringList watched = paletteWatcher->files() + paletteWatcher->directories();
    if (!watched.isEmpty())
        paletteWatcher->removePaths(watched);
    QStringList paths;
    for (const QString &file : std::as_const(files)) {
        // A file replaced by renaming another over it leaves the watch; its folder tells when it
        // is back.
        paths << file;
        const QString folder = QFileInfo(file).absolutePath();
        if (!paths.contains(folder))
            paths << folder;
    }
    if (!paths.isEmpty())
        paletteWatcher->addPaths(paths);
}

void frmMain::paletteFolderChanged()
{
    for (auto it = paletteStamps_.cbegin(); it != paletteStamps_.cend(); ++it) {
        if (FileChangeStamp(it.key()) != it.value()) {
            tmrPaletteReload->start();
            return;
        }
    }
}

bool frmMain::reloadPalettes(bool byHand)
{
    if (!rereadPalettes(byHand))
        return false;
    rebuildPaletteMenu();
    redrawInNewColours();
    return true;
}

bool frmMain::rereadPalettes(bool byHand)
{
    tmrPaletteReload->stop();
    if (state.palettes.isEmpty())
        return false;
    // Not in the middle of another command's question or dialog, nor while About is open: the
    // change waits for them to end.
    if (!byHand && (QApplication::activeModalWidget() || !isEnabled())) {
        tmrPaletteReload->start();
        return false;
    }
    PaletteSet again;
    for (const PlacedPalette &placed : state.palettes.placed()) {
        const bool ownTable = !state.tileSetPath.isEmpty() && samePath(placed.path, state.tileSetPath);
        const QString stamp = ownTable ? QString() : FileChangeStamp(placed.path);
        // On a change, only files that changed are read; a file that is gone (or between a
        // program's delete and its new copy) is no broken palette: its colours stay, and the
        // folder's watch tells when it is back.
        const bool unchanged = !ownTable && stamp == paletteStamps_.value(placed.path);
        if (!byHand && (unchanged || (stamp.isEmpty() && !ownTable))) {
            again.place(placed);
            continue;
        }
        if (!ownTable)
            paletteStamps_.insert(placed.path, stamp);
        const PaletteRead read = readPlacedPalette(placed.path, placed.bank);
        if (read.ok()) {
            lastPaletteRefusals_.remove(placed.path);
            again.place({placed.path, placed.bank, read.colours});
            continue;
        }
        again.place(placed);
        const MsgRequest refusal = Messages::PaletteNotReloaded(placed.path, PaletteRefusalReason(read));
        // A file saved again in the same broken state is not worth a second message.
        if (byHand || lastPaletteRefusals_.value(placed.path) != refusal.text)
            MsgBox(this, refusal);
        lastPaletteRefusals_.insert(placed.path, refusal.text);
    }
    if (again == state.palettes)
        return false;
    state.palettes = again;
    return true;
}
