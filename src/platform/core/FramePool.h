#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace Engine {

// Memory for what play starts and ends all the time (routines, tweens, their callbacks, event handlers):
// blocks of a few sizes, each freed block kept for the next of its size, so once a few seconds of play
// have warmed it, starting something takes nothing from the heap. Blocks above kLargestBlock come
// from the heap as usual. Its memory lasts as long as the process; any thread may use it.
namespace FramePool {
inline constexpr std::size_t kLargestBlock = 4096;
void* Allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t));
void Deallocate(void* block, std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept;
} // namespace FramePool

// A standard allocator over the frame pool, for containers and shared objects made during play.
template <class T> struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t count) {
        return static_cast<T*>(FramePool::Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        FramePool::Deallocate(block, count * sizeof(T), alignof(T));
    }
    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};

// A shared object made in the frame pool, control block included.
template <class T, class... Args> std::shared_ptr<T> MakePooledShared(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

// Class-wide allocation functions for a type whose objects come and go during play.
template <class Self> struct PooledAllocation {
    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { FramePool::Deallocate(block, size); }
};

} // namespace Engine
