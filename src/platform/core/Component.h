#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
class World;

// Behaviour attached to a game object. The world calls the hooks in this order: creation, enable,
// first frame, then per physics step and per frame; disable and destruction at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lower runs earlier, in every hook; components of equal order run in creation order.
    virtual int executionOrder() const { return 0; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the routine's first step now; it then belongs to this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    std::uint64_t m_sequence = 0;
    int m_order = 0;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_startQueued = false;
};

} // namespace Engine
