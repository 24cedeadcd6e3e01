// All or nothing: every rename that has been done is recorded, so a failure undoes exactly those.
#include "import/ImportWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// A name beside the target that nothing has: hidden, and telling what it holds.
QString FreeNameBeside(const QString &target, const char *what, OutputFileSystem &system)
{
    constexpr int kTries = 64;
    const QFileInfo info(target);
    QString name;
    for (int i = 0; i < kTries; ++i) {
        const QString suffix = QString::number(QRandomGenerator::global()->generate() % 0x1000000u, 36);
        name = info.dir().filePath(QStringLiteral(".%1.%2.%3").arg(info.fileName(), suffix, QLatin1String(what)));
        if (!system.exists(name))
            break;
    }
    // Should every name be taken, the last is tried all the same: making it fails, and says why.
    return name;
}

struct Placing {
    QString target;
    QString fresh;    // the new contents beside the target
    QString old;      // the target's old contents, once moved aside; empty when there were none
    bool placed = false;
};

// Puts a replaced file back as it was: the new one taken away, the old one renamed back.
void PutBack(const Placing &placing, OutputFileSystem &system, QList<NotPutBack> &failed)
{
    const QString why = system.remove(placing.target);
    if (!why.isEmpty()) {
        failed.append({placing.target, why, placing.old});
        return;
    }
    if (placing.old.isEmpty())
        return;
    const QString back = system.rename(placing.old, placing.target);
    if (!back.isEmpty())
        failed.append({placing.target, back, placing.old});
}

WriteOutcome Refused(PathFault fault, const QString &path)
{
    WriteOutcome outcome;
    outcome.stage = WriteStage::Refused;
    outcome.refusal = {fault, path};
    return outcome;
}

} // namespace

WriteOutcome WriteAllOrNothing(const QString &picture, const QList<OutputFile> &files, OutputFileSystem &system)
{
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (SameFileOnDisk(files[i].path, picture))
            return Refused(PathFault::IsThePicture, files[i].path);
        for (qsizetype j = 0; j < i; ++j)
            if (SameFileOnDisk(files[i].path, files[j].path))
                return Refused(PathFault::NamedTwice, files[i].path);
    }

    WriteOutcome outcome;
    QList<Placing> placings;
    for (const OutputFile &file : files) {
        Placing placing{file.path, FreeNameBeside(file.path, "new", system), {}, false};
        const QString like = system.exists(file.path) ? file.path : QString();
        const QString why = system.create(placing.fresh, file.bytes, like);
        if (!why.isEmpty()) {
            for (const Placing &written : placings)
                system.remove(written.fresh);
            outcome.stage = WriteStage::Writing;
            outcome.failedPath = file.path;
            outcome.reason = why;
            return outcome;
        }
        placings.append(placing);
    }

    for (qsizetype i = 0; i < placings.size(); ++i) {
        Placing &placing = placings[i];
        QString why;
        if (system.exists(placing.target)) {
            const QString aside = FreeNameBeside(placing.target, "old", system);
            why = system.rename(placing.target, aside);
            if (why.isEmpty())
                placing.old = aside;
        }
        if (why.isEmpty()) {
            why = system.rename(placing.fresh, placing.target);
            if (why.isEmpty()) {
                placing.placed = true;
                continue;
            }
            // The target was moved aside but the new file did not take its place.
            if (!placing.old.isEmpty()) {
                const QString back = system.rename(placing.old, placing.target);
                if (!back.isEmpty())
                    outcome.notPutBack.append({placing.target, back, placing.old});
            }
        }
        for (qsizetype j = i - 1; j >= 0; --j)
            PutBack(placings[j], system, outcome.notPutBack);
        for (qsizetype j = i; j < placings.size(); ++j)
            system.remove(placings[j].fresh);
        outcome.stage = WriteStage::Replacing;
        outcome.failedPath = placing.target;
        outcome.reason = why;
        return outcome;
    }

    // Every file is in place: the old contents can go.
    for (const Placing &placing : placings)
        if (!placing.old.isEmpty())
            system.remove(placing.old);
    return outcome;
}
