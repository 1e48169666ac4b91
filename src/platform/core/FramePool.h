#pragma once

#include <memory>
#include <memory_resource>
#include <utility>

namespace Engine {

// Memory for what play starts and ends all the time (routines, tweens, their callbacks, event handlers):
// freed blocks are kept for the next one, so once a few seconds of play have warmed it, starting
// something takes nothing from the heap. Its memory lasts as long as the process.
std::pmr::memory_resource& FramePool();

// A shared object made in the frame pool, control block included.
template <class T, class... Args> std::shared_ptr<T> MakePooledShared(Args&&... args) {
    return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(&FramePool()),
                                   std::forward<Args>(args)...);
}

// Class-wide allocation functions for a type whose objects come and go during play.
template <class Self> struct PooledAllocation {
    static void* operator new(std::size_t size) { return FramePool().allocate(size); }
    static void operator delete(void* p, std::size_t size) { FramePool().deallocate(p, size); }
};

} // namespace Engine
