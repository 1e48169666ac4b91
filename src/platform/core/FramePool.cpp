#include "platform/core/FramePool.h"

namespace Engine {

std::pmr::memory_resource& FramePool() {
    // Never destroyed: objects freed during the exit of static storage still give their blocks back.
    // Synchronized, so that a thread other than the main one may use it too.
    static auto* pool = new std::pmr::synchronized_pool_resource(
        std::pmr::pool_options{.max_blocks_per_chunk = 256, .largest_required_pool_block = 4096});
    return *pool;
}

} // namespace Engine
