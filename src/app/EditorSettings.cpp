// Reading and writing the editor's settings.
#include "app/EditorSettings.h"

#include "tileset/TileData.h"

#include <QEvent>
#include <QFileInfo>

namespace {
const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kWindowPosition = QStringLiteral("window/position");
const QString kWindowSize = QStringLiteral("window/size");
const QString kStatusLine = QStringLiteral("view/statusLine");
const QString kScreenblockOrder = QStringLiteral("rawMaps/screenblockOrder");
const QString kViewTileGrid = QStringLiteral("view/tileGrid");
const QString kViewScreenblockLines = QStringLiteral("view/screenblockLines");
const QString kViewScreenOutline = QStringLiteral("view/screenOutline");
const QString kTileSetPalettes = QStringLiteral("tileSetPalettes");
const QString kTileSet = QStringLiteral("tileSet");
const QString kRealColours = QStringLiteral("realColours");
const QString kFiles = QStringLiteral("files");
const QString kBank = QStringLiteral("bank");
constexpr int kBanks = 16;
const QString kTileDataWidths = QStringLiteral("tileDataWidths");
const QString kTilesPerRow = QStringLiteral("tilesPerRow");
const QString kLastTileDataWidth = QStringLiteral("tileData/lastWidth");

// A file is known by its absolute path, however it was named when opened.
QString fileKey(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

std::optional<int> widthOf(const QVariant &value)
{
    bool isNumber = false;
    const int width = value.toInt(&isNumber);
    if (!isNumber || width < 1 || width > kMostTileDataColumns)
        return std::nullopt;
    return width;
}

// The names the settings file uses, so a file stays readable when the enumeration changes.
QString kindName(FileKind kind)
{
    return FileKindRowOf(kind).settingsName;
}

// A kind that only its own command opens is never a recent file.
std::optional<FileKind> recentKindNamed(const QString &name)
{
    for (const FileKindRow &row : FileKindRows())
        if (row.settingsName == name && !row.endings.isEmpty())
            return row.kind;
    return std::nullopt;
}

QString folderKey(FileKind kind)
{
    return QStringLiteral("folders/") + kindName(kind);
}
} // namespace

// QSettings asks itself for its deferred write with an update request, posted at its first change
// after a write and handled when the event loop runs again. The request is taken here and the
// write made as QSettings would make it (its sync() is that same write).
class EditorSettings::WriteWatch : public QObject {
public:
    explicit WriteWatch(EditorSettings &owner) : owner_(owner) {}
    bool waiting = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        owner_.writeWaitingChanges();
        return true;
    }

private:
    EditorSettings &owner_;
};

EditorSettings::EditorSettings()
    : settings_(QStringLiteral("ORVEL"), QStringLiteral("ORVEL")), watch_(std::make_unique<WriteWatch>(*this))
{
    settings_.installEventFilter(watch_.get());
}

EditorSettings::EditorSettings(const QString &iniPath)
    : settings_(iniPath, QSettings::IniFormat), watch_(std::make_unique<WriteWatch>(*this))
{
    settings_.installEventFilter(watch_.get());
}

// QSettings writes what still waits as it goes.
EditorSettings::~EditorSettings() = default;

void EditorSettings::refresh() const
{
    if (watch_->waiting)
        return;
    // Taken before the read: a write that comes between makes the next look read once more,
    // never miss it.
    const FileStamp now = StampOfFile(settings_.fileName());
    if (stampKnown_ && now == stamp_)
        return;
    settings_.sync();
    stamp_ = now;
    stampKnown_ = true;
    recentFiles_.reset();
}

void EditorSettings::changed()
{
    watch_->waiting = true;
}

void EditorSettings::writeWaitingChanges()
{
    // Qt merges what another editor wrote meanwhile: the recent files are only still known when
    // this object set them since, which replaces them whole.
    settings_.sync();
    watch_->waiting = false;
    stamp_ = StampOfFile(settings_.fileName());
    stampKnown_ = true;
    if (!recentFilesSet_)
        recentFiles_.reset();
    recentFilesSet_ = false;
}

namespace {
// The entries a settings file's list gives: those of a known kind and with a path, at most the
// limit.
QList<RecentFile> Sensible(const QList<RecentFile> &files)
{
    QList<RecentFile> kept;
    for (const RecentFile &file : files)
        if (kept.size() < kMostRecentFiles && recentKindNamed(kindName(file.kind)) && !file.path.isEmpty())
            kept << file;
    return kept;
}
} // namespace

QList<RecentFile> EditorSettings::recentFiles() const
{
    refresh();
    if (recentFiles_)
        return *recentFiles_;
    QList<RecentFile> files;
    const int count = settings_.beginReadArray(kRecentFiles);
    for (int i = 0; i < count && files.size() < kMostRecentFiles; ++i) {
        settings_.setArrayIndex(i);
        const std::optional<FileKind> kind = recentKindNamed(settings_.value(kKind).toString());
        const QString path = settings_.value(kPath).toString();
        if (kind && !path.isEmpty())
            files << RecentFile{*kind, path};
    }
    settings_.endArray();
    recentFiles_ = files;
    recentFilesStoredAsKept_ = count == files.size();
    return files;
}

void EditorSettings::setRecentFiles(const QList<RecentFile> &files)
{
    // The same list again as the settings held at the last look changes nothing in the file,
    // unless it cleans a hand-edited one.
    if (recentFiles_ && *recentFiles_ == files && recentFilesStoredAsKept_)
        return;
    settings_.remove(kRecentFiles);
    settings_.beginWriteArray(kRecentFiles, int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings_.setArrayIndex(i);
        settings_.setValue(kKind, kindName(files[i].kind));
        settings_.setValue(kPath, files[i].path);
    }
    settings_.endArray();
    recentFiles_ = Sensible(files);
    recentFilesStoredAsKept_ = *recentFiles_ == files;
    recentFilesSet_ = true;
    changed();
}

QString EditorSettings::folderFor(FileKind kind) const
{
    refresh();
    return settings_.value(folderKey(kind)).toString();
}

void EditorSettings::setFolderFor(FileKind kind, const QString &folder)
{
    // The folder the settings held at the last look changes nothing in the file.
    const QString key = folderKey(kind);
    if (settings_.value(key).typeId() == QMetaType::QString && settings_.value(key).toString() == folder)
        return;
    settings_.setValue(key, folder);
    changed();
}

std::optional<QPoint> EditorSettings::windowPosition() const
{
    refresh();
    // Anything but a point, such as a hand-edited text, counts as no position.
    const QVariant value = settings_.value(kWindowPosition);
    if (value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return value.toPoint();
}

void EditorSettings::setWindowPosition(QPoint position)
{
    settings_.setValue(kWindowPosition, position);
    changed();
}

std::optional<QSize> EditorSettings::windowSize() const
{
    refresh();
    const QVariant value = settings_.value(kWindowSize);
    if (value.typeId() != QMetaType::QSize || !value.toSize().isValid())
        return std::nullopt;
    return value.toSize();
}

void EditorSettings::setWindowSize(QSize size)
{
    settings_.setValue(kWindowSize, size);
    changed();
}

bool EditorSettings::statusLine() const
{
    refresh();
    return settings_.value(kStatusLine, false).toBool();
}

void EditorSettings::setStatusLine(bool on)
{
    settings_.setValue(kStatusLine, on);
    changed();
}

bool EditorSettings::screenblockOrder() const
{
    refresh();
    return settings_.value(kScreenblockOrder, false).toBool();
}

void EditorSettings::setScreenblockOrder(bool on)
{
    settings_.setValue(kScreenblockOrder, on);
    changed();
}

namespace {
const QString &viewMarkKey(EditorSettings::ViewMark mark)
{
    switch (mark) {
    case EditorSettings::ViewMark::TileGrid: return kViewTileGrid;
    case EditorSettings::ViewMark::ScreenblockLines: return kViewScreenblockLines;
    case EditorSettings::ViewMark::ScreenOutline: break;
    }
    return kViewScreenOutline;
}
} // namespace

bool EditorSettings::viewMark(ViewMark mark) const
{
    refresh();
    return settings_.value(viewMarkKey(mark), mark == ViewMark::ScreenOutline).toBool();
}

void EditorSettings::setViewMark(ViewMark mark, bool on)
{
    settings_.setValue(viewMarkKey(mark), on);
    changed();
}

namespace {
struct TileSetPalettes {
    QString tileSet;
    KeptPalettes kept;
};

// The palettes of every tile set kept, newest first, read with the care of a hand-edited file.
QList<TileSetPalettes> readTileSetPalettes(QSettings &settings)
{
    QList<TileSetPalettes> all;
    const int count = settings.beginReadArray(kTileSetPalettes);
    for (int i = 0; i < count && all.size() < kMostPaletteTileSets; ++i) {
        settings.setArrayIndex(i);
        TileSetPalettes entry;
        entry.tileSet = settings.value(kTileSet).toString();
        entry.kept.realColours = settings.value(kRealColours, false).toBool();
        const int files = settings.beginReadArray(kFiles);
        for (int f = 0; f < files; ++f) {
            settings.setArrayIndex(f);
            bool isNumber = false;
            const int bank = settings.value(kBank).toInt(&isNumber);
            const QString path = settings.value(kPath).toString();
            if (isNumber && bank >= 0 && bank < kBanks && !path.isEmpty())
                entry.kept.files << KeptPaletteFile{path, bank};
        }
        settings.endArray();
        if (!entry.tileSet.isEmpty() && !entry.kept.files.isEmpty())
            all << entry;
    }
    settings.endArray();
    return all;
}

void writeTileSetPalettes(QSettings &settings, const QList<TileSetPalettes> &all)
{
    settings.remove(kTileSetPalettes);
    settings.beginWriteArray(kTileSetPalettes, int(all.size()));
    for (int i = 0; i < all.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kTileSet, all[i].tileSet);
        settings.setValue(kRealColours, all[i].kept.realColours);
        settings.beginWriteArray(kFiles, int(all[i].kept.files.size()));
        for (int f = 0; f < all[i].kept.files.size(); ++f) {
            settings.setArrayIndex(f);
            settings.setValue(kPath, all[i].kept.files[f].path);
            settings.setValue(kBank, all[i].kept.files[f].bank);
        }
        settings.endArray();
    }
    settings.endArray();
}
} // namespace

KeptPalettes EditorSettings::palettesOf(const QString &tileSetPath) const
{
    refresh();
    for (const TileSetPalettes &entry : readTileSetPalettes(settings_))
        if (entry.tileSet == tileSetPath)
            return entry.kept;
    return {};
}

void EditorSettings::setPalettesOf(const QString &tileSetPath, const KeptPalettes &kept)
{
    if (tileSetPath.isEmpty())
        return;
    refresh();
    QList<TileSetPalettes> all = readTileSetPalettes(settings_);
    all.removeIf([&](const TileSetPalettes &entry) { return entry.tileSet == tileSetPath; });
    if (!kept.files.isEmpty())
        all.prepend({tileSetPath, kept});
    if (all.size() > kMostPaletteTileSets)
        all.resize(kMostPaletteTileSets);
    writeTileSetPalettes(settings_, all);
    changed();
}

std::optional<int> EditorSettings::tileDataWidth(const QString &path) const
{
    settings_.sync();
    const QString key = fileKey(path);
    std::optional<int> width;
    const int count = settings_.beginReadArray(kTileDataWidths);
    for (int i = 0; i < count && !width; ++i) {
        settings_.setArrayIndex(i);
        if (settings_.value(kPath).toString() == key)
            width = widthOf(settings_.value(kTilesPerRow));
    }
    settings_.endArray();
    return width;
}

std::optional<int> EditorSettings::lastTileDataWidth() const
{
    settings_.sync();
    return widthOf(settings_.value(kLastTileDataWidth));
}

void EditorSettings::setTileDataWidth(const QString &path, int tilesPerRow)
{
    settings_.sync();
    const QString key = fileKey(path);
    // Newest first; the file's older entry goes.
    QList<std::pair<QString, QVariant>> kept{{key, tilesPerRow}};
    const int count = settings_.beginReadArray(kTileDataWidths);
    for (int i = 0; i < count && kept.size() < kMostTileDataWidths; ++i) {
        settings_.setArrayIndex(i);
        const QString other = settings_.value(kPath).toString();
        if (!other.isEmpty() && other != key)
            kept.append({other, settings_.value(kTilesPerRow)});
    }
    settings_.endArray();

    settings_.remove(kTileDataWidths);
    settings_.beginWriteArray(kTileDataWidths, int(kept.size()));
    for (int i = 0; i < kept.size(); ++i) {
        settings_.setArrayIndex(i);
        settings_.setValue(kPath, kept[i].first);
        settings_.setValue(kTilesPerRow, kept[i].second);
    }
    settings_.endArray();
    settings_.setValue(kLastTileDataWidth, tilesPerRow);
    settings_.sync();
}

void EditorSettings::clear()
{
    settings_.clear();
    recentFiles_ = QList<RecentFile>();
    recentFilesStoredAsKept_ = true;
    recentFilesSet_ = true;
    changed();
}
