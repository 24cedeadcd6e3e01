// Reading and writing whole files of bytes, refusals with the system's reasons, and the in-use
// check against locks held by another process.
#include "mapdata/YetAnotherModule.h"
#include "support/ImmutableFile.h"
#include "support/PlainFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace YetAnotherModule;
using testsupport::FileBytes;
using testsupport::PutFile;
using testsupport::ImmutableUntilEnd;
using testsupport::SetImmutable;
using testsupport::SystemReason;

namespace {

const ByteBuffer kOldBytes{0x34, 0x12, 0xFF, 0xFF, 0x00, 0x0C, 0x05, 0xF4};

// A count of 0 asks for everything from start to the end of the file; any other count fixes the
// size of the result, whatever the file holds.
struct ReadCase {
    const char *name;
    qint64 start, count;
    ByteBuffer expected;
};

TEST(ReadFileBytes, WholeFileOrACountFromAnOffset)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("map.raw");
    ASSERT_TRUE(PutFile(path, kOldBytes));
    // With eight bytes on disk, start 6 and count 4 finds only 0x05 and 0xF4, so two zeros make up
    // the four. Start 20 with count 0 has nothing left to read and gives an empty buffer, still as
    // a success.
    const ReadCase cases[] = {
        {"whole file", 0, 0, kOldBytes},
        {"inside", 2, 3, {0xFF, 0xFF, 0x00}},
        {"past the end gives zeros", 6, 4, {0x05, 0xF4, 0, 0}},
        {"all past the end", 20, 2, {0, 0}},
        {"rest of the file", 5, 0, {0x0C, 0x05, 0xF4}},
        {"start beyond the end, to the end", 20, 0, {}},
    };
    for (const ReadCase &c : cases) {
        // Filled beforehand so that bytes kept from the earlier contents would show up in the
        // comparison, above all in the case that expects an empty result.
        ByteBuffer buffer{9, 9, 9};
        const FileStatus status = ReadFileBytes(path, buffer, c.start, c.count);
        EXPECT_TRUE(status.ok()) << c.name << ": " << status.reason.toStdString();
        EXPECT_EQ(buffer, c.expected) << c.name;
    }
    const QString empty = dir.filePath("empty.raw");
    ASSERT_TRUE(PutFile(empty, {}));
    ByteBuffer buffer{1};
    EXPECT_TRUE(ReadFileBytes(empty, buffer).ok());
    EXPECT_TRUE(buffer.empty());
}

TEST(ReadFileBytes, RefusesWhatItCannotReadAndKeepsTheBuffer)
{
    QTemporaryDir dir;
    struct Refusal {
        const char *name;
        QString path;
        FileFault fault;
        QString reason; // empty: any reason, as long as there is one
    };
    // Only the missing file has its wording checked, against the system's text for ENOENT. The
    // other rows need just the right fault and some reason.
    std::vector<Refusal> refusals = {
        {"missing file", dir.filePath("none.raw"), FileFault::CannotOpen, SystemReason(ENOENT)},
        {"a folder", dir.path(), FileFault::NotARegularFile, {}},
    };
#ifdef Q_OS_LINUX
    // A device that never ends, and a pipe whose open would wait for a writer for ever.
    refusals.push_back(
        {"endless device", QStringLiteral("/dev/zero"), FileFault::NotARegularFile, {}});
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0) << std::strerror(errno);
    refusals.push_back({"pipe", fifo, FileFault::NotARegularFile, {}});
#endif
    for (const Refusal &r : refusals) {
        ByteBuffer buffer = kOldBytes;
        const FileStatus status = ReadFileBytes(r.path, buffer);
        EXPECT_EQ(status.fault, r.fault) << r.name;
        EXPECT_FALSE(status.reason.isEmpty()) << r.name;
        if (!r.reason.isEmpty()) {
            EXPECT_EQ(status.reason, r.reason) << r.name;
        }
        // A refused read must leave the caller's bytes alone, so the buffer may only be replaced
        // once the read has succeeded.
        EXPECT_EQ(buffer, kOldBytes) << r.name;
    }
}

TEST(WriteFileBytes, FileHoldsExactlyTheBuffer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("map.raw");
    ASSERT_TRUE(WriteFileBytes(path, kOldBytes).ok());
    EXPECT_EQ(FileBytes(path), kOldBytes);
    // A shorter map replaces a longer file whole: no old bytes linger past the new end.
    const ByteBuffer shorter{1, 2, 3};
    ASSERT_TRUE(WriteFileBytes(path, shorter).ok());
    EXPECT_EQ(FileBytes(path), shorter);
    // The folder holds just the one name, so a temporary file left by either write would fail
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("map.raw")});
}

#ifdef Q_OS_LINUX

struct SaveTarget {
    QString path;
    QString immutable; // made immutable for the write; empty for none
};

struct SaveFault {
    const char *name;
    // Builds the case inside the test's own temporary folder, which does not exist yet when the
    // table is set up; hence a function and not a ready path.
    std::function<SaveTarget(const QDir &dir)> prepare;
};

class WriteFileBytesFault : public ::testing::TestWithParam<SaveFault> {};

TEST_P(WriteFileBytesFault, KeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir tmp;
    const SaveTarget prepared = GetParam().prepare(QDir(tmp.path()));
    const QString &target = prepared.path;
    const QString &lockPath = prepared.immutable;
    // Declared after tmp, so it is destroyed first, before tmp tries to remove the folder. Its
    // path is filled in only once SetImmutable has succeeded.
    ImmutableUntilEnd unlock;
    if (!lockPath.isEmpty()) {
        // An empty string means success. Otherwise the text says why the flag could not be set,
        // and the test is skipped, since without the flag the write would have no reason to fail.
        const QString why = SetImmutable(lockPath, true);
        if (!why.isEmpty())
            GTEST_SKIP() << "cannot make " << lockPath.toStdString()
                         << " immutable on this file system: " << why.toStdString();
        unlock.path = lockPath;
    }
    // Lists the folder that holds the target, hidden entries included, so that a temporary file
    // with a leading dot is noticed too.
    const auto listFolder = [&] {
        return QDir(QFileInfo(target).path()).entryList(QDir::AllEntries | QDir::Hidden);
    };
    const QStringList before = listFolder();

    // The new contents differ from the old in both length and value, 1200 bytes against 8, so even
    // a partial overwrite shows.
    const FileStatus status = WriteFileBytes(target, ByteBuffer(1200, 0xAB));

    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.reason.isEmpty());
    // A folder has no bytes of its own to compare, so the file inside it stands witness that the
    // folder was not replaced or emptied.
    if (QFileInfo(target).isDir()) {
        EXPECT_EQ(status.fault, FileFault::NotARegularFile);
        EXPECT_EQ(FileBytes(QDir(target).filePath("inside.raw")), kOldBytes);
    } else {
        EXPECT_EQ(FileBytes(target), kOldBytes);
    }
    // No half-written temporary file is left beside it.
    EXPECT_EQ(listFolder(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFileBytesFault,
    ::testing::Values(
        SaveFault{"ReadOnlyFolder",
                  [](const QDir &dir) {
                      dir.mkdir("locked");
                      EXPECT_TRUE(PutFile(dir.filePath("locked/map.raw"), kOldBytes));
                      // Here the folder is locked and the file is not: the failure has to come
                      // from being unable to create or rename entries beside the target.
                      return SaveTarget{dir.filePath("locked/map.raw"), dir.filePath("locked")};
                  }},
        SaveFault{"ReadOnlyFile",
                  [](const QDir &dir) {
                      EXPECT_TRUE(PutFile(dir.filePath("map.raw"), kOldBytes));
                      return SaveTarget{dir.filePath("map.raw"), dir.filePath("map.raw")};
                  }},
        SaveFault{"TargetIsAFolder",
                  [](const QDir &dir) {
                      dir.mkdir("map.raw");
                      EXPECT_TRUE(PutFile(dir.filePath("map.raw/inside.raw"), kOldBytes));
                      return SaveTarget{dir.filePath("map.raw"), {}};
                  }}),
    [](const ::testing::TestParamInfo<SaveFault> &info) { return std::string(info.param.name); });

// On Linux, flock and fcntl locks on a local file do not see each other, so the check has to
// notice each kind. A process's own fcntl locks never conflict with its own requests, which is why
// a separate process must hold them.
enum class LockKind { Flock, Fcntl };

// Another process that holds a lock on the file until it is let go. The child only makes system
// calls between fork and exit, as a child of a threaded program must.
class LockingChild {
public:
    // The child reports over the ready pipe whether it got the lock, and the constructor waits for
    // that byte, so the lock is in place before the test goes on. The release pipe then keeps the
    // child alive. If a pipe or the fork fails, holding stays false.
    LockingChild(const QString &path, LockKind kind)
    {
        // Encoded before the fork because it allocates memory, which the child must not do.
        const QByteArray name = QFile::encodeName(path);
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(name.constData(), O_RDWR);
            // Zeroed start and length, counted from SEEK_SET, cover the file from its first byte
            // to its end, however long it grows.
            struct flock whole {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const bool locked = kind == LockKind::Flock ? ::flock(fd, LOCK_EX) == 0
                                                        : ::fcntl(fd, F_SETLK, &whole) == 0;
            const bool ok = fd >= 0 && locked;
            const char answer = ok ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            // The read ends only when no write end of the release pipe is open, which is why the
            // child closed its own copy first; with that copy open it would wait for ever.
            char ignored;
            (void)!::read(release[0], &ignored, 1); // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseEnd = release[1];
        char answer = '0';
        // The parent has closed its copy of the write end, so a child that dies without answering
        // gives end of file here and not a hang.
        holding = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~LockingChild() { letGo(); }

    bool holdsLock() const { return holding; }
    // Closing the pipe has to come before waitpid, as the child exits only after that; the other
    // way round both would wait on each other. Waiting for the exit means the lock is gone on
    // return. Both members go back to -1, so the destructor can call this again without effect.
    void letGo()
    {
        if (releaseEnd >= 0)
            ::close(releaseEnd);
        releaseEnd = -1;
        if (pid > 0)
            ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

private:
    pid_t pid = -1;
    int releaseEnd = -1;
    bool holding = false;
};

TEST(IsFileInUse, AFileLockedByAnotherProcessIsInUse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("map.raw");
    ASSERT_TRUE(PutFile(path, kOldBytes));
    EXPECT_FALSE(IsFileInUse(path));
    // A file that does not exist counts as not in use.
    EXPECT_FALSE(IsFileInUse(dir.filePath("none.raw")));

    for (LockKind kind : {LockKind::Flock, LockKind::Fcntl}) {
        const char *name = kind == LockKind::Flock ? "flock" : "fcntl";
        LockingChild child(path, kind);
        ASSERT_TRUE(child.holdsLock()) << name;
        EXPECT_TRUE(IsFileInUse(path)) << name;
        child.letGo();
        EXPECT_FALSE(IsFileInUse(path)) << name << " after the lock is let go";
    }
    EXPECT_EQ(FileBytes(path), kOldBytes); // looking never changes the file
}

#endif

} // namespace
