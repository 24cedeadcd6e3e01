#pragma once
// What every fuzz target shares: a check that stops the run when a promise is broken, and the
// folder of seeds each target writes for itself when asked (see FuzzSupport.cpp).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Aborts, which libFuzzer reports as a crash with the input that caused it.
#define FUZZ_REQUIRE(condition)                                                                 \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

// A path in a folder of the target's own for the file each run writes its input to, so that it is
// read the way the editor reads it. The folder is on a memory file system where there is one
// (/dev/shm): on a disk every run would wait for the journal, and runs would spend a third of
// their time doing so.
QString ScratchPath(const QString &name);
// Writes the bytes there; the file holds exactly them afterwards.
QString WriteScratchFile(const QString &name, const std::uint8_t *data, size_t size);

// The largest single allocation made while one of these lives, for targets that promise a bound
// whatever the input claims. Counts every thread's allocations; one watch at a time.
class LargestAllocation {
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation &) = delete;
    LargestAllocation &operator=(const LargestAllocation &) = delete;

    size_t bytes() const;
};

// Collects a target's starting inputs in one folder.
class SeedWriter {
public:
    explicit SeedWriter(const QString &folder);

    void add(const QString &name, const QByteArray &bytes);
    // Copies the files of a folder of the shared fixtures that match one of the patterns, with
    // prefix put in front of each; a missing fixtures folder is skipped with a note.
    void addFixtures(const QString &subfolder, const QStringList &patterns,
                     const QByteArray &prefix = {});

    int count() const { return count_; }

private:
    QString folder_;
    int count_ = 0;
};

// Defined by each target: its seeds, made from small inputs of its own and from fixtures.
void WriteSeeds(SeedWriter &seeds);
