#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace Engine {

// Gives each finger of a device a small id while it is down, the lowest free one from 1 (0 is the mouse).
class FingerIds {
public:
    static constexpr int kFirst = 1;

    // The id of a finger going down; the same id if it is already known.
    int Press(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down; -1 when unknown (its press came before the window).
    int Find(std::int64_t device, std::int64_t finger) const;
    // Frees the id; returns it, or -1 when unknown.
    int Release(std::int64_t device, std::int64_t finger);
    void Clear() { m_ids.clear(); }

private:
    std::map<std::pair<std::int64_t, std::int64_t>, int> m_ids;
};

} // namespace Engine
