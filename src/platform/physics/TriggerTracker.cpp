#include "platform/physics/TriggerTracker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <exception>

namespace Engine {

namespace {

// The objects told about an overlap on one side: the collider's and, if different, its body's.
struct Receivers {
    explicit Receivers(const Collider& collider) {
        objects[count++] = &collider.gameObject();
        if (RigidBody* body = collider.attachedRigidbody(); body && &body->gameObject() != objects[0])
            objects[count++] = &body->gameObject();
    }
    GameObject* const* begin() const { return objects.data(); }
    GameObject* const* end() const { return objects.data() + count; }
    std::array<GameObject*, 2> objects{};
    std::size_t count = 0;
};

void Tell(GameObject& object, Collider& other, bool enter) {
    // The components as the event found them, on the stack while they are few: overlaps come and go
    // in frames of play, which must not allocate.
    constexpr std::size_t kFew = 16;
    std::array<Ref<Component>, kFew> few;
    std::vector<Ref<Component>> many;
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i)
        if (i < kFew)
            few[i] = object.components()[i].get();
        else
            many.emplace_back(object.components()[i].get());
    const Ref<Collider> argument(other);
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = (i < kFew ? few[i] : many[i - kFew]).get();
        if (!c || !argument || c->destroyRequested() || object.destroyRequested() || !c->isActiveAndEnabled())
            continue;
        try {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        } catch (const std::exception& error) {
            Log::Error(enter ? "OnTriggerEnter" : "OnTriggerExit", " of ", c->name(), " on '", object.name(),
                       "' failed: ", error.what());
        }
    }
}

} // namespace

void TriggerTracker::Add(Collider& trigger, Collider& other) {
    m_next.push_back({trigger.instanceId(), other.instanceId(), &trigger, &other});
}

bool TriggerTracker::IsCurrent(const Pair& pair) const {
    return std::binary_search(m_current.begin(), m_current.end(), pair);
}

void TriggerTracker::EndStep() {
    std::sort(m_next.begin(), m_next.end());
    m_next.erase(std::unique(m_next.begin(), m_next.end()), m_next.end());
    if (m_next == m_current) return;
    // The lists keep their storage from step to step.
    m_exits.clear();
    m_enters.clear();
    std::set_difference(m_current.begin(), m_current.end(), m_next.begin(), m_next.end(),
                        std::back_inserter(m_exits));
    std::set_difference(m_next.begin(), m_next.end(), m_current.begin(), m_current.end(),
                        std::back_inserter(m_enters));
    m_current.swap(m_next);
    // Handlers may disable or destroy colliders: Forget then drops their pairs, so each is checked again.
    m_exitRefs.clear();
    for (const Pair& pair : m_exits)
        m_exitRefs.emplace_back(pair.trigger, pair.other);
    for (auto& [trigger, other] : m_exitRefs)
        if (trigger && other)
            Notify({trigger->instanceId(), other->instanceId(), trigger.get(), other.get()}, false);
    for (const Pair& pair : m_enters)
        if (IsCurrent(pair)) Notify(pair, true);
}

void TriggerTracker::Forget(Collider& collider) {
    std::vector<Pair> ended;
    std::erase_if(m_current, [&](const Pair& pair) {
        if (pair.trigger != &collider && pair.other != &collider) return false;
        ended.push_back(pair);
        return true;
    });
    std::erase_if(m_next,
                  [&](const Pair& pair) { return pair.trigger == &collider || pair.other == &collider; });
    for (const Pair& pair : ended)
        Notify(pair, false);
}

void TriggerTracker::Clear() {
    m_current.clear();
    m_next.clear();
}

void TriggerTracker::Notify(const Pair& pair, bool enter) {
    const Ref<Collider> trigger(pair.trigger), other(pair.other);
    // An enter is no longer news once a handler has ended the overlap (its exit went out then).
    auto stillValid = [&] { return trigger && other && (!enter || IsCurrent(pair)); };
    for (GameObject* object : Receivers(*pair.trigger))
        if (stillValid()) Tell(*object, *other, enter);
    if (!stillValid()) return;
    for (GameObject* object : Receivers(*pair.other))
        if (stillValid()) Tell(*object, *trigger, enter);
}

} // namespace Engine
