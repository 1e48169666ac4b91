/*
 * Serves small blocks from one free list per size, linked through the free blocks themselves, and
 * sends larger or over-aligned requests to the heap. The list is worked out from the size on both
 * sides, so a block must be freed with the size and alignment it was allocated with.
 */
#include "platform/core/FramePool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace Engine::FramePool {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = kLargestBlock / kGrain;
constexpr std::size_t kChunkBytes = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// One free list per multiple of the grain; a list that runs dry takes a new chunk from the heap.
struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};

    // Rounds up to whole grains, counted from 0: with a 16-byte grain, 16 gives 0, 17 gives 1 and
    // 4096 gives 255, the last list. Size 0 counts as 1, or the subtraction would wrap.
    static std::size_t ClassOf(std::size_t size) { return (std::max<std::size_t>(size, 1) - 1) / kGrain; }

    void Refill(std::size_t sizeClass) {
        const std::size_t blockBytes = (sizeClass + 1) * kGrain;
        const std::size_t count = std::max<std::size_t>(4, kChunkBytes / blockBytes);
        auto* chunk = static_cast<unsigned char*>(::operator new(blockBytes* count));
        // Pushed last to first, so the list hands the blocks out in ascending address order.
        for (std::size_t i = count; i-- > 0;) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
            block->next = free[sizeClass];
            free[sizeClass] = block;
        }
    }
};

Pool& ThePool() {
    static auto* pool = new Pool; // never destroyed: blocks freed at exit still find it
    return *pool;
}

bool Pooled(std::size_t size, std::size_t alignment) {
    return size <= kLargestBlock && alignment <= kGrain;
}

} // namespace

void* Allocate(std::size_t size, std::size_t alignment) {
    if (!Pooled(size, alignment)) return ::operator new(size, std::align_val_t(alignment));
    Pool& pool = ThePool();
    const std::size_t sizeClass = Pool::ClassOf(size);
    // Held across Refill, which changes the lists without locking.
    const std::lock_guard lock(pool.mutex);
    if (!pool.free[sizeClass]) pool.Refill(sizeClass);
    FreeBlock* block = pool.free[sizeClass];
    pool.free[sizeClass] = block->next;
    return block;
}

void Deallocate(void* block, std::size_t size, std::size_t alignment) noexcept {
    if (!block) return;
    if (!Pooled(size, alignment)) {
        ::operator delete(block, std::align_val_t(alignment));
        return;
    }
    Pool& pool = ThePool();
    const std::size_t sizeClass = Pool::ClassOf(size);
    const std::lock_guard lock(pool.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.free[sizeClass];
    pool.free[sizeClass] = freed;
}

} // namespace Engine::FramePool
