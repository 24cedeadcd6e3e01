// Pictures in huge pages where the system has them (Linux: madvise), ordinary memory elsewhere.
#include "widgets/PictureMemory.h"

#include <cstdint>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPixelBytes = 4;

void FreePicture(void *memory)
{
    std::free(memory);
}

// Huge pages only pay off for pictures of a few of them.
bool WorthHugePages(std::size_t bytes)
{
    return bytes >= 4 * kHugePage;
}

void AdviseHugePages([[maybe_unused]] void *memory, [[maybe_unused]] std::size_t bytes)
{
#ifdef Q_OS_LINUX
    // Only advice, and only for the whole huge pages inside the block: without them the memory
    // is ordinary and everything works the same.
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t last = (start + bytes) / kHugePage * kHugePage;
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}
} // namespace

QImage AllocatePicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * kPixelBytes;
    // Below a few huge pages the ordinary allocation is as quick.
    if (!WorthHugePages(bytes))
        return QImage(width, height, QImage::Format_RGB32);

    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *memory = std::aligned_alloc(kHugePage, rounded);
    if (!memory)
        return QImage();
    AdviseHugePages(memory, rounded);
    return QImage(static_cast<uchar *>(memory), width, height, qsizetype(width) * kPixelBytes,
                  QImage::Format_RGB32, FreePicture, memory);
}

struct PictureStore::Block {
    explicit Block(std::size_t bytes) : capacity(bytes), memory(std::calloc(1, bytes)) {}
    ~Block() { std::free(memory); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    std::size_t capacity;
    // Zeroed, so that a picture on fresh memory never shows undefined pixels; calloc takes large
    // blocks straight from the system, which hands them out zeroed at no cost.
    void *memory;
};

namespace {
// Every picture made on a block holds one owner of it, given up when Qt lets the picture's data go.
void ReleaseBlock(void *owner)
{
    delete static_cast<std::shared_ptr<void> *>(owner);
}
} // namespace

void PictureStore::reshape(QImage &picture, int width, int height)
{
    if (width <= 0 || height <= 0) {
        picture = QImage();
        return;
    }
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * kPixelBytes;

    std::shared_ptr<Block> block = block_.lock();
    // Only the picture given may use the block: this lock and the picture's own owner, and the
    // picture shared with no copy, which would otherwise see its pixels change under it.
    const bool reusable = block && block.use_count() == 2 && picture.isDetached()
                          && picture.constBits() == block->memory && bytes <= block->capacity
                          && block->capacity / 4 <= bytes;
    if (!reusable) {
        block.reset();
        // The memory of the picture given up goes first, so that both are never held at once.
        picture = QImage();
        // A little room to grow: a map one cell wider or higher then fits as well.
        const std::size_t capacity = (bytes + bytes / 8 + 4095) / 4096 * 4096;
        block = std::make_shared<Block>(capacity);
        if (!block->memory) {
            block_.reset();
            return;
        }
        if (WorthHugePages(capacity))
            AdviseHugePages(block->memory, capacity);
        block_ = block;
    }
    picture = QImage(static_cast<uchar *>(block->memory), width, height, qsizetype(width) * kPixelBytes,
                     QImage::Format_RGB32, ReleaseBlock, new std::shared_ptr<void>(block));
}
