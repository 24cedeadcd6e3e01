// The recent file list's order, limit and menu texts.
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString absoluteClean(const QString &path)
{
#ifndef Q_OS_WIN
    // An absolute path only needs cleaning (on Windows a path from the root still lacks its drive).
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
#endif
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString escaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

bool SameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity sensitivity = Qt::CaseSensitive;
#endif
    // The same text names the same file, relative or not; only other texts need resolving.
    return a == b || absoluteClean(a).compare(absoluteClean(b), sensitivity) == 0;
}

QList<RecentFile> WithoutRecentFile(QList<RecentFile> list, const RecentFile &file)
{
    list.removeIf([&](const RecentFile &entry) {
        return entry.kind == file.kind && SameFile(entry.path, file.path);
    });
    return list;
}

QList<RecentFile> WithRecentFile(QList<RecentFile> list, RecentFile file)
{
    if (file.path.isEmpty())
        return list;
    file.path = absoluteClean(file.path);
    list = WithoutRecentFile(std::move(list), file);
    list.prepend(file);
    if (list.size() > kMostRecentFiles)
        list.resize(kMostRecentFiles);
    return list;
}

QString RecentFileMenuText(int index, const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("&%1 %2  [%3]")
        .arg(index + 1)
        .arg(escaped(info.fileName()), escaped(QDir::toNativeSeparators(info.absolutePath())));
}
