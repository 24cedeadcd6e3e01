// Reading and writing the editor's settings.
#include "app/EditorSettings.h"

namespace {
const QString kRecentFiles = QStringLiteral("recentFiles");
const QString kKind = QStringLiteral("kind");
const QString kPath = QStringLiteral("path");
const QString kWindowPosition = QStringLiteral("window/position");
const QString kScreenblockOrder = QStringLiteral("rawMaps/screenblockOrder");

// The names the settings file uses, so a file stays readable when the enumeration changes.
QString kindName(FileKind kind)
{
    return FileKindRowOf(kind).settingsName;
}

std::optional<FileKind> kindNamed(const QString &name)
{
    for (const FileKindRow &row : FileKindRows())
        if (row.settingsName == name)
            return row.kind;
    return std::nullopt;
}

QString folderKey(FileKind kind)
{
    return QStringLiteral("folders/") + kindName(kind);
}
} // namespace

EditorSettings::EditorSettings() : settings_(QStringLiteral("ORVEL"), QStringLiteral("ORVEL")) {}

EditorSettings::EditorSettings(const QString &iniPath) : settings_(iniPath, QSettings::IniFormat) {}

QList<RecentFile> EditorSettings::recentFiles() const
{
    settings_.sync();
    QList<RecentFile> files;
    const int count = settings_.beginReadArray(kRecentFiles);
    for (int i = 0; i < count && files.size() < kMostRecentFiles; ++i) {
        settings_.setArrayIndex(i);
        const std::optional<FileKind> kind = kindNamed(settings_.value(kKind).toString());
        const QString path = settings_.value(kPath).toString();
        if (kind && !path.isEmpty())
            files << RecentFile{*kind, path};
    }
    settings_.endArray();
    return files;
}

void EditorSettings::setRecentFiles(const QList<RecentFile> &files)
{
    settings_.remove(kRecentFiles);
    settings_.beginWriteArray(kRecentFiles, int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        settings_.setArrayIndex(i);
        settings_.setValue(kKind, kindName(files[i].kind));
        settings_.setValue(kPath, files[i].path);
    }
    settings_.endArray();
    settings_.sync();
}

QString EditorSettings::folderFor(FileKind kind) const
{
    settings_.sync();
    return settings_.value(folderKey(kind)).toString();
}

void EditorSettings::setFolderFor(FileKind kind, const QString &folder)
{
    settings_.setValue(folderKey(kind), folder);
    settings_.sync();
}

std::optional<QPoint> EditorSettings::windowPosition() const
{
    settings_.sync();
    // Anything but a point, such as a hand-edited text, counts as no position.
    const QVariant value = settings_.value(kWindowPosition);
    if (value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return value.toPoint();
}

void EditorSettings::setWindowPosition(QPoint position)
{
    settings_.setValue(kWindowPosition, position);
    settings_.sync();
}

bool EditorSettings::screenblockOrder() const
{
    settings_.sync();
    return settings_.value(kScreenblockOrder, false).toBool();
}

void EditorSettings::setScreenblockOrder(bool on)
{
    settings_.setValue(kScreenblockOrder, on);
    settings_.sync();
}

void EditorSettings::clear()
{
    settings_.clear();
    settings_.sync();
}
