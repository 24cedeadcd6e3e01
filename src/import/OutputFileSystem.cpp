// The real file operations of the import's writer.
#include "import/OutputFileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// Renames and removals go to the system directly: QFile::rename falls back on copying when the
// system refuses, and would then report its own reason instead of the system's.
std::filesystem::path NativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString Reason(const std::error_code &error)
{
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

class QtOutputFileSystem final : public OutputFileSystem {
public:
    bool exists(const QString &path) override { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

    QString create(const QString &path, const QByteArray &bytes, const QString &like) override
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.errorString();
        QString why;
        if (file.write(bytes) != bytes.size() || !file.flush())
            why = file.errorString();
        file.close();
        if (why.isEmpty() && file.error() != QFileDevice::NoError)
            why = file.errorString();
        if (why.isEmpty() && !like.isEmpty())
            file.setPermissions(QFile::permissions(like));
        if (!why.isEmpty())
            file.remove();
        return why;
    }

    QString rename(const QString &from, const QString &to) override
    {
        // The system's rename would replace a file already there.
        if (exists(to))
            return QStringLiteral("a file of that name is in the way");
        std::error_code error;
        std::filesystem::rename(NativePath(from), NativePath(to), error);
        return Reason(error);
    }

    QString remove(const QString &path) override
    {
        std::error_code error;
        std::filesystem::remove(NativePath(path), error);
        return Reason(error);
    }
};

} // namespace

OutputFileSystem &RealOutputFileSystem()
{
    static QtOutputFileSystem system;
    return system;
}
