#pragma once

#include "platform/core/FramePool.h"
#include "platform/core/SmallFunction.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {

// What a subscription ends. The event owns it; a subscription only reaches it while it lives.
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void End(std::uint64_t id) = 0;
    virtual bool Holds(std::uint64_t id) const = 0;
};

} // namespace Detail

// One handler on one event, owned by whoever listens: it ends when destroyed or reset, and does
// nothing if the event has gone first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<Detail::SubscriberList> list, std::uint64_t id)
        : m_list(std::move(list)), m_id(id) {}
    ~Subscription() { Reset(); }

    Subscription(Subscription&& other) noexcept
        : m_list(std::move(other.m_list)), m_id(std::exchange(other.m_id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_list = std::move(other.m_list);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (const auto list = m_list.lock()) list->End(m_id);
        m_list.reset();
        m_id = 0;
    }

    // Whether its handler is still on a living event (a one-shot call also ends it).
    explicit operator bool() const {
        const auto list = m_list.lock();
        return list && list->Holds(m_id);
    }

private:
    std::weak_ptr<Detail::SubscriberList> m_list;
    std::uint64_t m_id = 0;
};

// A multicast callback list, called synchronously in the order handlers were added.
// Adding or removing handlers while it is being invoked is safe: added ones wait for the next call,
// removed ones are not called again.
template <class... Args> class Event {
public:
    using Handler = SmallFunction<void(Args...)>;

    Event() = default;
    // Handlers of a gone event are not called, even by an invocation it is inside of.
    ~Event() { Clear(); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Moving takes the handlers and their subscriptions along; the moved-from event starts empty.
    Event(Event&& other) : m_list(std::exchange(other.m_list, MakePooledShared<List>())) {}
    Event& operator=(Event&& other) {
        if (this != &other) {
            Clear();
            m_list = std::exchange(other.m_list, MakePooledShared<List>());
        }
        return *this;
    }

    [[nodiscard]] Subscription Add(Handler handler) {
        return Subscription(m_list, m_list->Append(std::move(handler)));
    }

    // A handler nobody owns: it lasts as long as the event, or until a one-shot call runs it, so it
    // may capture only what outlives the event, or a Ref it checks.
    void AddUnowned(Handler handler) { m_list->Append(std::move(handler)); }

    void Invoke(Args... args) {
        // Held here, so a handler that destroys the event's owner does not pull the list from under us.
        const std::shared_ptr<List> list = m_list;
        const std::size_t count = list->slots.size();
        const InvocationScope scope(*list);
        for (std::size_t i = 0; i < count && i < list->slots.size(); ++i) {
            std::shared_ptr<Slot> slot = list->slots[i];
            if (!slot->removed) slot->handler(args...);
        }
    }

    // Calls the handlers present now and removes them; handlers added meanwhile wait for the next call.
    void InvokeOnce(Args... args) {
        const std::shared_ptr<List> list = m_list;
        std::vector<std::shared_ptr<Slot>, PoolAllocator<std::shared_ptr<Slot>>> present;
        for (auto& slot : list->slots)
            if (!slot->removed) present.push_back(slot);
        const InvocationScope scope(*list);
        for (auto& slot : present) {
            if (slot->removed) continue;
            slot->removed = true;
            slot->handler(args...);
        }
    }

    bool empty() const { return count() == 0; }

    std::size_t count() const {
        std::size_t n = 0;
        for (auto& slot : m_list->slots)
            n += slot->removed ? 0 : 1;
        return n;
    }

    void Clear() {
        for (auto& slot : m_list->slots)
            slot->removed = true;
        if (m_list->depth == 0) m_list->slots.clear();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool removed;
    };

    struct List final : Detail::SubscriberList {
        std::vector<std::shared_ptr<Slot>, PoolAllocator<std::shared_ptr<Slot>>> slots;
        std::uint64_t lastId = 0;
        int depth = 0;

        std::uint64_t Append(Handler handler) {
            slots.push_back(MakePooledShared<Slot>(Slot{++lastId, std::move(handler), false}));
            return lastId;
        }

        void End(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id != id || slot->removed) continue;
                slot->removed = true;
                if (depth == 0) Compact();
                return;
            }
        }

        bool Holds(std::uint64_t id) const override {
            for (auto& slot : slots)
                if (slot->id == id) return !slot->removed;
            return false;
        }

        void Compact() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& slot) { return slot->removed; });
        }
    };

    // Ends the invocation even when a handler throws, so removed slots are still let go afterwards.
    class InvocationScope {
    public:
        explicit InvocationScope(List& list) : m_list(list) { ++m_list.depth; }
        ~InvocationScope() {
            if (--m_list.depth == 0) m_list.Compact();
        }
        InvocationScope(const InvocationScope&) = delete;
        InvocationScope& operator=(const InvocationScope&) = delete;

    private:
        List& m_list;
    };

    std::shared_ptr<List> m_list = MakePooledShared<List>();
};

} // namespace Engine
