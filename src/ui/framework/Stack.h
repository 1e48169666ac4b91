#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace Kestro::UI {

// A last-in first-out list that can also drop its oldest copy of an entry; empty reads give none.
template <class T> class Stack {
public:
    Stack() = default;
    // Filled from a sequence, oldest first.
    template <class Range> explicit Stack(const Range& items) : m_items(std::begin(items), std::end(items)) {}

    void Push(T item) { m_items.push_back(std::move(item)); }
    std::optional<T> Pop() {
        if (m_items.empty()) return std::nullopt;
        T last = std::move(m_items.back());
        m_items.pop_back();
        return last;
    }
    std::optional<T> Peek() const {
        if (m_items.empty()) return std::nullopt;
        return m_items.back();
    }
    // Removes the oldest equal entry; false when there is none.
    bool Remove(const T& item) {
        auto found = std::find(m_items.begin(), m_items.end(), item);
        if (found == m_items.end()) return false;
        m_items.erase(found);
        return true;
    }
    void Clear() { m_items.clear(); }
    std::size_t Count() const { return m_items.size(); }
    const T& operator[](std::size_t index) const { return m_items.at(index); }
    // Oldest to newest.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<T> m_items;
};

} // namespace Kestro::UI
