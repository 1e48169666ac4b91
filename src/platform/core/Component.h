#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <type_traits>

namespace Engine {

class GameObject;
class Transform;
class Collider;
class World;

// The per-frame hooks a component class overrides: the world visits a component only in those, so a
// level full of still objects costs a frame nothing.
enum FrameHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kEveryFrameHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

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

    // The frame hooks class T overrides (a hook it inherits from Component names Component's).
    template <class T> static constexpr std::uint8_t FrameHooksOf() {
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&T::OnFixedUpdate), Hook> ? 0 : kFixedUpdateHook) |
               (std::is_same_v<decltype(&T::OnUpdate), Hook> ? 0 : kUpdateHook) |
               (std::is_same_v<decltype(&T::OnLateUpdate), Hook> ? 0 : kLateUpdateHook);
    }

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    std::uint64_t m_sequence = 0;
    int m_order = 0;
    std::uint8_t m_frameHooks = kEveryFrameHook;
    bool m_enabled = true;
    bool m_created = false;
    bool m_enableDelivered = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_hooked = false; // in the world's hook lists
};

} // namespace Engine
