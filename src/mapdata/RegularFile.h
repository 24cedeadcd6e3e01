#pragma once
// Telling regular files from everything else a path can name, before any byte is read: a device
// such as /dev/zero never ends, and opening a FIFO blocks until someone writes to it.
#include <QString>

enum class PathKind { Missing, Regular, Other };

// Links are followed: a link to a regular file is Regular, a link to a device is Other, a broken
// link is Missing. Nothing is opened.
PathKind KindOfPath(const QString &path);

// The file's size and time of change as one text, empty when it is missing: a watched file whose
// stamp is unchanged has not changed, whatever its folder's signals say.
QString FileChangeStamp(const QString &path);
