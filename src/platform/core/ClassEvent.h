#pragma once

#include "platform/core/Event.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class World;

// The events one world holds for classes that declared a ClassEvent, each made on first use.
class ClassEventTable {
public:
    template <class E> E& Get(std::size_t slot) {
        if (slot >= m_events.size()) m_events.resize(slot + 1);
        std::unique_ptr<Entry>& entry = m_events[slot];
        if (!entry) entry = std::make_unique<Holder<E>>();
        return static_cast<Holder<E>&>(*entry).event;
    }

    // A number per declared class event, handed out once for the whole program.
    static std::size_t NextSlot();

private:
    struct Entry {
        virtual ~Entry() = default;
    };
    template <class E> struct Holder final : Entry { E event; };

    std::vector<std::unique_ptr<Entry>> m_events;
};

ClassEventTable& ClassEventsOf(World& world);

// An event a class declares for all its instances, held apart by every world: raised and heard
// through `Class::onSomething.In(world)`. It has no handlers of its own, so no caller can reach an
// event shared by every world in the process.
template <class... Args> class ClassEvent {
public:
    ClassEvent() : m_slot(ClassEventTable::NextSlot()) {}
    ClassEvent(const ClassEvent&) = delete;
    ClassEvent& operator=(const ClassEvent&) = delete;

    Event<Args...>& In(World& world) const { return ClassEventsOf(world).Get<Event<Args...>>(m_slot); }

private:
    std::size_t m_slot;
};

} // namespace Engine
