// File kinds by ending.
#include "app/FileKinds.h"

#include <QStringList>

namespace {
bool endsWithAny(const QString &path, const QStringList &endings)
{
    for (const QString &ending : endings)
        if (path.endsWith(ending, Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

std::optional<FileKind> FileKindByEnding(const QString &path)
{
    if (endsWithAny(path, {QStringLiteral(".bmp"), QStringLiteral(".dib"), QStringLiteral(".gif"),
                           QStringLiteral(".png")}))
        return FileKind::TileSet;
    if (endsWithAny(path, {QStringLiteral(".raw"), QStringLiteral(".tmap")}))
        return FileKind::RawMap;
    if (endsWithAny(path, {QStringLiteral(".rmp")}))
        return FileKind::SphereMap;
    return std::nullopt;
}

FileKind MapKindByEnding(const QString &path)
{
    return endsWithAny(path, {QStringLiteral(".rmp")}) ? FileKind::SphereMap : FileKind::RawMap;
}
