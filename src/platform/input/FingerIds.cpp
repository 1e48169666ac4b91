/*
 * Maps device and finger pairs to small ids, so a finger's press, its later moves and its release
 * all resolve to one number.
 */
#include "platform/input/FingerIds.h"

#include <set>

namespace Engine {

int FingerIds::Press(std::int64_t device, std::int64_t finger) {
    if (const int known = Find(device, finger); known >= 0) return known;
    std::set<int> used;
    for (const auto& entry : m_ids)
        used.insert(entry.second);
    // With 1 and 3 taken, the search stops at 2; ids already held never shift.
    int id = kFirst;
    while (used.count(id))
        ++id;
    m_ids[{device, finger}] = id;
    return id;
}

int FingerIds::Find(std::int64_t device, std::int64_t finger) const {
    const auto it = m_ids.find({device, finger});
    return it == m_ids.end() ? -1 : it->second;
}

int FingerIds::Release(std::int64_t device, std::int64_t finger) {
    const auto it = m_ids.find({device, finger});
    if (it == m_ids.end()) return -1;
    const int id = it->second;
    m_ids.erase(it);
    return id;
}

} // namespace Engine
