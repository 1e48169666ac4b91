/*
 * Passes a component's requests on to its game object and that object's world, which runs the
 * routines and hears of enable changes; the component must already be attached to an object.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}
World& Component::world() const {
    return m_gameObject->world();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity is checked, so a disabled component on an active object gets past
    // this.
    if (!m_gameObject->activeInHierarchy()) {
        Log::Warning("a routine of '", m_gameObject->name(), "' was not started: the object is inactive");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) world().routines().Stop(handle);
    // Emptied either way, so the caller's handle no longer names the stopped routine.
    handle = {};
}

void Component::StopAllRoutines() {
    world().routines().StopAllOf(this);
}

} // namespace Engine
