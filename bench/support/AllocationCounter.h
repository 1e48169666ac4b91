#pragma once

// Include in exactly one file of a benchmark program: it replaces the global allocation functions.
#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>

// Counts heap allocations, so a benchmark can show that its step makes none.
inline std::atomic<long> g_allocations{0};

// While tracing, the distinct call stacks of the counted allocations are kept with how often each came
// (up to a fixed number, without allocating), so a benchmark can say where its allocations come from.
struct AllocationTrace {
    static constexpr int kDepth = 16;
    static constexpr int kKept = 256;
    struct Stack {
        void* frames[kDepth];
        int depth = 0;
        long count = 0;
    };
    Stack stacks[kKept];
    int kept = 0;
    long untraced = 0; // allocations from stacks past the kept ones
};
inline AllocationTrace g_allocationTrace;
inline std::atomic<bool> g_tracingAllocations{false};

inline void RememberAllocation() {
    thread_local bool inside = false; // backtrace may allocate the first time it runs
    if (inside) return;
    inside = true;
    AllocationTrace::Stack seen;
    seen.depth = backtrace(seen.frames, AllocationTrace::kDepth);
    AllocationTrace& trace = g_allocationTrace;
    bool found = false;
    for (int i = 0; i < trace.kept && !found; ++i) {
        AllocationTrace::Stack& stack = trace.stacks[i];
        found = stack.depth == seen.depth;
        for (int f = 0; found && f < seen.depth; ++f)
            found = stack.frames[f] == seen.frames[f];
        if (found) ++stack.count;
    }
    if (!found && trace.kept < AllocationTrace::kKept) {
        seen.count = 1;
        trace.stacks[trace.kept++] = seen;
    } else if (!found) {
        ++trace.untraced;
    }
    inside = false;
}

// Kept out of line so the compiler does not pair a malloc it sees with a delete it inlines.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracingAllocations.load(std::memory_order_relaxed)) RememberAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
