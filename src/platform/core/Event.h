#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// The token of one subscription; remove it in the hook that matches the one that added it.
struct EventId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const EventId&) const = default;
};

// A multicast callback list, called synchronously in the order handlers were added.
// Adding or removing handlers while it is being invoked is safe: added ones wait for the next call,
// removed ones are not called again.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventId Add(Handler handler) {
        EventId id{++m_lastId};
        m_slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), false}));
        return id;
    }

    bool Remove(EventId id) {
        for (auto& slot : m_slots) {
            if (slot->id == id && !slot->removed) {
                slot->removed = true;
                if (m_depth == 0) Compact();
                return true;
            }
        }
        return false;
    }

    // Removes the subscription and clears the token, so a second call is harmless.
    void Remove(EventId* id) {
        if (id && *id) Remove(*id);
        if (id) *id = EventId{};
    }

    void Invoke(Args... args) {
        const std::size_t count = m_slots.size();
        const InvocationScope scope(*this);
        for (std::size_t i = 0; i < count && i < m_slots.size(); ++i) {
            std::shared_ptr<Slot> slot = m_slots[i];
            if (!slot->removed) slot->handler(args...);
        }
    }

    // Calls the handlers present now and removes them; handlers added meanwhile wait for the next call.
    void InvokeOnce(Args... args) {
        std::vector<std::shared_ptr<Slot>> present;
        for (auto& slot : m_slots)
            if (!slot->removed) present.push_back(slot);
        const InvocationScope scope(*this);
        for (auto& slot : present) {
            if (slot->removed) continue;
            slot->removed = true;
            slot->handler(args...);
        }
    }

    bool empty() const {
        for (auto& slot : m_slots)
            if (!slot->removed) return false;
        return true;
    }

    std::size_t count() const {
        std::size_t n = 0;
        for (auto& slot : m_slots)
            n += slot->removed ? 0 : 1;
        return n;
    }

    void Clear() {
        for (auto& slot : m_slots)
            slot->removed = true;
        if (m_depth == 0) m_slots.clear();
    }

private:
    struct Slot {
        EventId id;
        Handler handler;
        bool removed;
    };

    // Ends the invocation even when a handler throws, so removed slots are still let go afterwards.
    class InvocationScope {
    public:
        explicit InvocationScope(Event& event) : m_event(event) { ++m_event.m_depth; }
        ~InvocationScope() {
            if (--m_event.m_depth == 0) m_event.Compact();
        }
        InvocationScope(const InvocationScope&) = delete;
        InvocationScope& operator=(const InvocationScope&) = delete;

    private:
        Event& m_event;
    };

    void Compact() {
        std::erase_if(m_slots, [](const std::shared_ptr<Slot>& slot) { return slot->removed; });
    }

    std::vector<std::shared_ptr<Slot>> m_slots;
    std::uint64_t m_lastId = 0;
    int m_depth = 0;
};

} // namespace Engine
