#pragma once

// Include in exactly one file of a benchmark program: it replaces the global allocation functions.
#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations, so a benchmark can show that its step makes none.
inline std::atomic<long> g_allocations{0};
// Kept out of line so the compiler does not pair a malloc it sees with a delete it inlines.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
