// Seeds on request: run with ORVEL_FUZZ_WRITE_SEEDS=<folder> set, a target writes its seeds there
// and exits instead of fuzzing, so each target keeps its own seeds next to its code.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sanitizer/allocator_interface.h>

#include <atomic>

namespace {

// The sanitizer calls these for every allocation; they only count while a watch is on.
std::atomic<bool> watching{false};
// Largest size noted since the latest watch began; it outlives that watch until the next
// constructor resets it.
std::atomic<size_t> largest{0};

void OnMalloc(const volatile void *, size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    size_t seen = largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a size at
    // least as large: with 100 stored, a thread bringing 200 that loses to one bringing 300 sees
    // 300 and stops.
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void OnFree(const volatile void *) {}

} // namespace

QString ScratchPath(const QString &name)
{
    // Made on the first call and shared by all later ones, so the same name gives the same path in
    // every run of the process.
    static const QTemporaryDir folder = [] {
        const QString memory = QStringLiteral("/dev/shm");
        return QFileInfo(memory).isDir() && QFileInfo(memory).isWritable()
                   ? QTemporaryDir(memory + QStringLiteral("/orvel-fuzz-XXXXXX"))
                   : QTemporaryDir();
    }();
    FUZZ_REQUIRE(folder.isValid());
    return folder.filePath(name);
}

QString WriteScratchFile(const QString &name, const std::uint8_t *data, size_t size)
{
    const QString path = ScratchPath(name);
    QFile file(path);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_REQUIRE(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    return path;
}

LargestAllocation::LargestAllocation()
{
    // Installed once per process and left in place; between watches OnMalloc returns early because
    // watching is false.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    FUZZ_REQUIRE(installed);
    largest = 0;
    // Turned on only after the reset, so no size counted by this watch is wiped. exchange returns
    // the old value, so a second watch begun while one lives aborts.
    FUZZ_REQUIRE(!watching.exchange(true));
}

LargestAllocation::~LargestAllocation()
{
    watching = false;
}

size_t LargestAllocation::bytes() const
{
    return largest.load();
}

SeedWriter::SeedWriter(const QString &folder) : folder_(folder)
{
    // The result is not checked here: without the folder, the first add fails to open its file and
    // exits with status 1.
    QDir().mkpath(folder_);
}

void SeedWriter::add(const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write seed %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    ++count_;
}

void SeedWriter::addFixtures(const QString &subfolder, const QStringList &patterns,
                             const QByteArray &prefix)
{
    const QDir dir(QStringLiteral(ORVEL_FIXTURES_DIR "/") + subfolder);
    if (!dir.exists()) {
        std::fprintf(stderr, "no fixtures at %s; seeding without them\n", qPrintable(dir.path()));
        return;
    }
    for (const QFileInfo &info : dir.entryInfoList(patterns, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        // The subfolder goes into the seed's name, so files of the same name from two subfolders
        // don't overwrite each other.
        if (file.open(QIODevice::ReadOnly))
            add(subfolder + QLatin1Char('-') + info.fileName(), prefix + file.readAll());
    }
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // libFuzzer calls this once before fuzzing; returning 0 lets the run go on.
    const QByteArray folder = qgetenv("ORVEL_FUZZ_WRITE_SEEDS");
    if (folder.isEmpty())
        return 0;
    SeedWriter seeds(QString::fromLocal8Bit(folder));
    WriteSeeds(seeds);
    std::printf("%d seeds written to %s\n", seeds.count(), folder.constData());
    std::exit(0);
}
