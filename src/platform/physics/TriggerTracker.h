#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Collider;

// The overlaps between trigger volumes and other colliders, step to step, and the enter and exit
// notifications they give rise to.
class TriggerTracker {
public:
    // Collects the overlaps of the step that just ran.
    void BeginStep() { m_next.clear(); }
    void Add(Collider& trigger, Collider& other);
    // Compares with the previous step and notifies both sides of every change.
    void EndStep();
    // Ends every overlap of a collider that leaves the simulation, notifying the other sides now.
    void Forget(Collider& collider);
    void Clear();
    std::size_t overlapCount() const { return m_current.size(); }

private:
    // Ordered by instance ids, so that notifications go out in the same order on every run.
    struct Pair {
        std::uint64_t triggerId;
        std::uint64_t otherId;
        Collider* trigger;
        Collider* other;
        bool operator<(const Pair& o) const {
            return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
        }
        bool operator==(const Pair& o) const { return triggerId == o.triggerId && otherId == o.otherId; }
    };
    bool IsCurrent(const Pair& pair) const;
    void Notify(const Pair& pair, bool enter);

    std::vector<Pair> m_current; // sorted
    std::vector<Pair> m_next;
    std::vector<Pair> m_exits, m_enters; // of the step being ended
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> m_exitRefs;
};

} // namespace Engine
