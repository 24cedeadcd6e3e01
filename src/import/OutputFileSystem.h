#pragma once
// The few file operations the import's writer makes, behind one seam, so that a test can make any
// one of them fail. Each returns the system's reason when it fails, an empty text when done.
#include <QByteArray>
#include <QString>

class OutputFileSystem {
public:
    virtual ~OutputFileSystem() = default;

    // Whether anything is at the path.
    virtual bool exists(const QString &path) = 0;
    // Makes a new file at path, which must not exist yet, holding bytes; with like, an existing
    // file whose permissions it takes. A file left half-written is removed.
    virtual QString create(const QString &path, const QByteArray &bytes, const QString &like) = 0;
    // Renames a file to a name that must not exist yet.
    virtual QString rename(const QString &from, const QString &to) = 0;
    virtual QString remove(const QString &path) = 0;
};

// The real file system, through QFile.
OutputFileSystem &RealOutputFileSystem();
