// Pictures in huge pages where the system has them (Linux: madvise), ordinary memory elsewhere.
#include "widgets/PictureMemory.h"

#include <cstdint>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;

void FreePicture(void *memory)
{
    std::free(memory);
}
} // namespace

QImage AllocatePicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    // Below a few huge pages the ordinary allocation is as quick.
    if (bytes < 4 * kHugePage)
        return QImage(width, height, QImage::Format_RGB32);

    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory)
        return QImage();
#ifdef Q_OS_LINUX
    // Only advice: without huge pages the memory is ordinary and everything works the same.
    madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return QImage(static_cast<uchar *>(memory), width, height, qsizetype(width) * 4,
                  QImage::Format_RGB32, FreePicture, memory);
}
