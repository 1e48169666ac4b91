#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace Engine {

// A stable sort that needs no buffer for the short lists a frame sorts (insertion); a long list, such
// as the components of a scene being built, goes to the standard one, buffer and all.
template <class Iterator, class Less> void StableSort(Iterator first, Iterator last, Less less) {
    constexpr std::ptrdiff_t kShort = 64;
    if (std::distance(first, last) > kShort) {
        std::stable_sort(first, last, less);
        return;
    }
    for (Iterator i = first; i != last; ++i) {
        auto moving = std::move(*i);
        Iterator hole = i;
        for (; hole != first && less(moving, *std::prev(hole)); --hole)
            *hole = std::move(*std::prev(hole));
        *hole = std::move(moving);
    }
}

} // namespace Engine
