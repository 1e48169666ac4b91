#pragma once

#include <limits>
#include <type_traits>

namespace Kestro {

// Adds to a saved count without passing the ends of its type: a count at its largest stays there
// instead of wrapping to a value the save file's reader refuses (or, signed, to undefined behaviour).
template <class T> constexpr T SaturatingAdd(T count, T amount) {
    static_assert(std::is_integral_v<T>);
    constexpr T largest = std::numeric_limits<T>::max();
    constexpr T lowest = std::numeric_limits<T>::min();
    if (amount > 0 && count > largest - amount) return largest;
    if constexpr (std::is_signed_v<T>)
        if (amount < 0 && count < lowest - amount) return lowest;
    return static_cast<T>(count + amount);
}

// Takes from an unsigned count (a balance) without wrapping under zero.
template <class T> constexpr T SaturatingRemove(T count, T amount) {
    static_assert(std::is_unsigned_v<T>);
    return amount > count ? T{0} : static_cast<T>(count - amount);
}

} // namespace Kestro
