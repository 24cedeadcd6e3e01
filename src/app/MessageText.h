#pragma once
// How the message texts are put together: the lines of one box, and a path as the user's system
// writes it.
#include <QDir>
#include <QString>
#include <QStringList>

namespace messagetext {

// The lines of one message, joined as the boxes expect them.
inline QString lines(const QStringList &parts)
{
    return parts.join(QStringLiteral("\r\n"));
}

inline QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace messagetext
