/*
 * Takes blocks of many sizes from the pool and checks their addresses for overlap, alignment and
 * reuse. Each Deallocate repeats the size, and where given the alignment, of its Allocate.
 */
#include "platform/core/FramePool.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace FramePool = Engine::FramePool;

namespace {

TEST(FramePool, BlocksInUseNeverOverlapAndAFreedBlockIsTheNextOfItsSize) {
    struct Block {
        std::uintptr_t start;
        std::size_t size;
    };
    std::vector<Block> blocks;
    for (std::size_t size : {1, 16, 17, 48, 100, 512, 4096, 5000, 24, 24, 24})
        for (int i = 0; i < 40; ++i)
            blocks.push_back({reinterpret_cast<std::uintptr_t>(FramePool::Allocate(size)), size});
    // Once sorted by address, comparing each block with its neighbour is enough to find an overlap
    // between any two.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < blocks.size(); ++i)
        EXPECT_GE(blocks[i].start, blocks[i - 1].start + blocks[i - 1].size);
    for (const Block& block : blocks)
        EXPECT_EQ(block.start % alignof(std::max_align_t), 0u);

    void* freed = FramePool::Allocate(200);
    // Nothing else may be allocated between this and the next call, or that allocation could take
    // the freed block.
    FramePool::Deallocate(freed, 200);
    EXPECT_EQ(FramePool::Allocate(200), freed); // reused: no trip to the heap
    FramePool::Deallocate(freed, 200);
    for (const Block& block : blocks)
        FramePool::Deallocate(reinterpret_cast<void*>(block.start), block.size);
}

TEST(FramePool, AnOverAlignedBlockKeepsItsAlignment) {
    void* block = FramePool::Allocate(64, 64);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 64, 0u);
    FramePool::Deallocate(block, 64, 64);
}

} // namespace
