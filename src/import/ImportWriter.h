#pragma once
// Writing all of an import's files or none: each is written complete beside its target first,
// then all are renamed into place. If a rename fails, those already renamed are put back.
#include "import/ImportFiles.h"
#include "import/OutputFileSystem.h"

#include <QList>
#include <QString>

// A file that could not be put back as it was.
struct NotPutBack {
    QString path;
    QString reason;
    QString keptIn; // where its old contents are; empty when it did not exist before
};

enum class WriteStage { Written, Refused, Writing, Replacing };

struct WriteOutcome {
    WriteStage stage = WriteStage::Written;
    PathCheck refusal;     // Refused: two files are the same, or one is the picture
    QString failedPath;    // Writing, Replacing: the file that failed
    QString reason;        // the system's reason
    QList<NotPutBack> notPutBack; // Replacing: the files that could not be put back

    bool ok() const { return stage == WriteStage::Written; }
};

// Writes the files, none of which may be the picture or another of them. Writing: a file's new
// contents could not be written beside it, and nothing was changed. Replacing: a file could not
// be renamed into place; the files already replaced were put back, except those notPutBack names.
// The new contents are written under hidden names beside their targets, and a replaced file's
// old contents are kept under another until every file is in place.
WriteOutcome WriteAllOrNothing(const QString &picture, const QList<OutputFile> &files,
                               OutputFileSystem &system = RealOutputFileSystem());
