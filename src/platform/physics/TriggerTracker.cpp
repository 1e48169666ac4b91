#include "platform/physics/TriggerTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {

// The objects told about an overlap on one side: the collider's and, if different, its body's.
std::vector<GameObject*> Receivers(const Collider& collider) {
    std::vector<GameObject*> objects{&collider.gameObject()};
    if (RigidBody* body = collider.attachedRigidbody(); body && &body->gameObject() != objects.front())
        objects.push_back(&body->gameObject());
    return objects;
}

void Tell(GameObject& object, Collider& other, bool enter) {
    std::vector<Ref<Component>> components;
    for (auto& c : object.components())
        components.emplace_back(c.get());
    const Ref<Collider> argument(other);
    for (Ref<Component>& ref : components) {
        Component* c = ref.get();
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
    std::vector<Pair> exits, enters;
    std::set_difference(m_current.begin(), m_current.end(), m_next.begin(), m_next.end(),
                        std::back_inserter(exits));
    std::set_difference(m_next.begin(), m_next.end(), m_current.begin(), m_current.end(),
                        std::back_inserter(enters));
    m_current.swap(m_next);
    // Handlers may disable or destroy colliders: Forget then drops their pairs, so each is checked again.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exitRefs;
    for (const Pair& pair : exits)
        exitRefs.emplace_back(pair.trigger, pair.other);
    for (auto& [trigger, other] : exitRefs)
        if (trigger && other)
            Notify({trigger->instanceId(), other->instanceId(), trigger.get(), other.get()}, false);
    for (const Pair& pair : enters)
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
