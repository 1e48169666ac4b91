#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// Lists for work that may nest (an enable hook that activates more objects): each depth of nesting
// reuses its own list, so the work allocates nothing once the lists have grown.
template <class T> class ScratchLists {
public:
    // The list of one depth, empty when taken, for as long as the lease lives.
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : m_owner(owner), m_list(owner.Take()) {}
        ~Lease() { --m_owner.m_depth; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return m_list; }
        std::vector<T>* operator->() const { return &m_list; }

    private:
        ScratchLists& m_owner;
        std::vector<T>& m_list;
    };

private:
    std::vector<T>& Take() {
        if (m_depth == m_lists.size()) m_lists.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& list = *m_lists[m_depth++];
        list.clear();
        return list;
    }

    std::vector<std::unique_ptr<std::vector<T>>> m_lists; // by depth; each stays where it is
    std::size_t m_depth = 0;
};

} // namespace Engine
