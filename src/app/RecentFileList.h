#pragma once
// The list of files opened or saved lately, newest first, as File > Open Recent shows it.
#include "app/FileKinds.h"

#include <QList>
#include <QString>

struct RecentFile {
    FileKind kind = FileKind::TileSet;
    QString path; // absolute
    friend bool operator==(const RecentFile &, const RecentFile &) = default;
};

constexpr int kMostRecentFiles = 8;

// The file goes first; an earlier entry of the same file and kind leaves its place, and the
// oldest entries beyond the limit drop off. The path is made absolute.
QList<RecentFile> WithRecentFile(QList<RecentFile> list, RecentFile file);
// Every entry of that file and kind taken out.
QList<RecentFile> WithoutRecentFile(QList<RecentFile> list, const RecentFile &file);
// The same file: equal absolute, cleaned paths (in any case on Windows).
bool SameFile(const QString &a, const QString &b);

// The menu text of the entry at index (from 0): an access key, the file's name, then its folder,
// with any "&" doubled so it shows as itself.
QString RecentFileMenuText(int index, const QString &path);
