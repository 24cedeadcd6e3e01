#pragma once
// The ways a save can fail, for the save tests of the window and of the command line: each case
// makes a target in a folder, with an old file where the case has one, and says what must hold
// after the failed save.
#include "support/ImmutableFile.h"
#include "support/WriteFaults.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// Every field but target may stay empty.
struct SaveSetup {
    QString target;
    QString immutable;           // made immutable before the save
    QString keeps;               // still holds the old bytes afterwards; empty: target must not exist
    std::shared_ptr<void> fault; // holds the fault in place until the test ends
    QString skip;                // why the fault cannot be made on this machine
    QString reason;              // the system's reason the message must give; empty: any
    std::function<void()> afterDialog; // runs once the save dialog has given the target
};

// Puts the fault in place: makes setup's file or folder immutable, to be undone by unlock when
// the test ends. Returns why the fault cannot be made on this machine, empty when it is in place.
inline std::string ArmSaveFault(const SaveSetup &setup, ImmutableUntilEnd &unlock)
{
    if (!setup.skip.isEmpty())
        return setup.skip.toStdString();
    if (setup.immutable.isEmpty())
        return {};
    const QString why = SetImmutable(setup.immutable, true);
    if (!why.isEmpty())
        return "cannot make " + setup.immutable.toStdString() + " immutable here: " + why.toStdString();
    unlock.path = setup.immutable;
    return {};
}

struct SaveFault {
    const char *name;
    std::function<SaveSetup(const QDir &dir, const QByteArray &old)> prepare;
};

// Test names in gtest's reports rather than the bytes of the record.
inline void PrintTo(const SaveFault &fault, std::ostream *out)
{
    *out << fault.name;
}

inline bool PutOldFile(const QString &path, const QByteArray &old)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(old) == old.size();
}

inline SaveSetup Keeping(const QString &target, const QString &keeps, const QString &immutable = {})
{
    SaveSetup setup;
    setup.target = target;
    setup.keeps = keeps;
    setup.immutable = immutable;
    return setup;
}

// The faults a save meets whoever starts it, each with a target called name. The old file is
// shorter than anything saved.
inline std::vector<SaveFault> CommonSaveFaults(const QString &name = QStringLiteral("saved"))
{
    return {
        {"ReadOnlyFolder",
         [name](const QDir &dir, const QByteArray &old) {
             dir.mkdir(QStringLiteral("locked"));
             const QString target = dir.filePath(QStringLiteral("locked/") + name);
             PutOldFile(target, old);
             SaveSetup setup = Keeping(target, target, dir.filePath(QStringLiteral("locked")));
             setup.reason = SystemReason(EPERM);
             return setup;
         }},
        {"ReadOnlyFile",
         [name](const QDir &dir, const QByteArray &old) {
             const QString target = dir.filePath(name);
             PutOldFile(target, old);
             // Qt refuses it in its own words, before the system is asked.
             return Keeping(target, target, target);
         }},
        {"TargetIsAFolder",
         [name](const QDir &dir, const QByteArray &old) {
             dir.mkdir(name);
             PutOldFile(dir.filePath(name + QStringLiteral("/inside")), old);
             SaveSetup setup = Keeping(dir.filePath(name), dir.filePath(name + QStringLiteral("/inside")));
             setup.reason = QStringLiteral("It is a folder, not a file.");
             return setup;
         }},
        {"FullFileSystem",
         [name](const QDir &dir, const QByteArray &old) {
             const QString target = dir.filePath(QStringLiteral("full/") + name);
             auto full = std::make_shared<FullFileSystem>(dir.filePath(QStringLiteral("full")));
             SaveSetup setup = Keeping(target, target);
             setup.fault = full;
             setup.reason = SystemReason(ENOSPC);
             setup.skip = full->unavailable();
             if (setup.skip.isEmpty() && !PutOldFile(target, old))
                 setup.skip = QStringLiteral("the old file does not fit the small file system");
             if (setup.skip.isEmpty())
                 setup.skip = full->fill();
             return setup;
         }},
        {"FileSizeLimitReached",
         [name](const QDir &dir, const QByteArray &old) {
             const QString target = dir.filePath(name);
             PutOldFile(target, old);
             auto limit = std::make_shared<FileSizeLimit>(old.size());
             SaveSetup setup = Keeping(target, target);
             setup.fault = limit;
             setup.reason = SystemReason(EFBIG);
             setup.skip = limit->unavailable();
             return setup;
         }},
    };
}

// What the target's folder holds; nothing when it has gone.
inline QStringList FolderListing(const QString &target)
{
    return QFileInfo(target).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace testsupport
