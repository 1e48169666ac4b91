#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace Engine {

class Graphic;
class World;

// Turns the touch list into UI events. It runs at the input phase, right after the input system
// (which it creates first), so handlers see this frame's touches before any per-frame hook runs.
// For each pointer it finds the topmost graphic that takes touches, across root canvases (sort order,
// then hierarchy order), honouring masks, groups and inactive objects, and delivers down, up, click,
// enter, exit and the drag events to the nearest handler above the hit. One object is selected at a time.
class EventSystem : public Subsystem {
public:
    explicit EventSystem(World& world);
    static EventSystem& Of(World& world);
    // Of the current world.
    static EventSystem& current();

    // Pixels a pressed pointer moves before a drag begins.
    float dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(float pixels) { m_dragThreshold = pixels >= 0 ? pixels : 0; }

    // The topmost graphic that takes touches at the screen point, or null.
    Graphic* Raycast(Vector2 screenPoint);
    // Whether the pointer (finger id; the mouse is 0) was over such a graphic this frame, its last
    // frame included.
    bool IsPointerOverUI(int pointerId) const;
    // Whether any pointer was.
    bool IsPointerOverUI() const;
    const PointerEventData* pointer(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the current object (its deselect handlers run), then selects this one; null clears.
    void SetSelectedGameObject(GameObject* object);

    void Run(FramePhase phase) override;
    void OnSceneUnloading() override;

    // The nearest object, from `object` up, with an active enabled component implementing Handler.
    template <class Handler> static GameObject* GetEventHandler(GameObject* object);
    // Calls `call` on every active enabled Handler of `object`; false when there was none.
    template <class Handler>
    static bool Execute(GameObject* object, const std::function<void(Handler&)>& call);
    // Execute on the nearest handler from `object` up; returns the object that handled it.
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* object, const std::function<void(Handler&)>& call);

private:
    Graphic* RaycastElements(const std::vector<UIElement>& elements, Vector2 screenPoint) const;
    // This frame's graphics, as the screens are now.
    void TakeElements();
    // True when the touch clicked something.
    bool ProcessTouch(const Touch& touch, const std::vector<UIElement>& elements);
    void UpdateHover(PointerEventData& pointer);
    void Press(PointerEventData& pointer);
    void Drag(PointerEventData& pointer);
    // True when it clicked.
    bool Release(PointerEventData& pointer, bool allowClick);
    void UpdateSelected();
    PointerEventData& PointerOf(int fingerId); // made when the finger is new
    void ForgetPointer(int fingerId);

    World& m_world;
    // Sorted by finger id; a flat list keeps its storage as fingers come and go.
    std::vector<std::pair<int, PointerEventData>> m_pointers;
    std::vector<std::pair<int, bool>> m_overUI; // finger id, over a graphic
    // This frame's copies: handlers may change the touches and the screens while they run. They keep
    // their storage from frame to frame.
    std::vector<Touch> m_touches;
    std::vector<UIElement> m_elementsNow;
    std::vector<int> m_seenFingers;
    Ref<GameObject> m_selected;
    float m_dragThreshold = 10;
};

namespace detail {
template <class Handler> Handler* ActiveHandler(Component* component) {
    if (!component->isActiveAndEnabled() || component->destroyRequested()) return nullptr;
    return dynamic_cast<Handler*>(component);
}
} // namespace detail

template <class Handler> GameObject* EventSystem::GetEventHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (auto& component : t->gameObject().components())
            if (detail::ActiveHandler<Handler>(component.get())) return &t->gameObject();
    return nullptr;
}

template <class Handler>
bool EventSystem::Execute(GameObject* object, const std::function<void(Handler&)>& call) {
    if (!object || object->destroyRequested()) return false;
    // The handlers as the event found them, on the stack while they are few (an event per frame while
    // a finger drags must not allocate).
    constexpr std::size_t kFew = 8;
    std::array<Ref<Component>, kFew> few;
    std::vector<Ref<Component>> many;
    std::size_t count = 0;
    for (auto& component : object->components()) {
        if (!detail::ActiveHandler<Handler>(component.get())) continue;
        if (count < kFew)
            few[count] = component.get();
        else
            many.emplace_back(component.get());
        ++count;
    }
    // A handler may disable or destroy the others; those are skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* alive = (i < kFew ? few[i] : many[i - kFew]).get())
            if (Handler* handler = detail::ActiveHandler<Handler>(alive)) call(*handler);
    return count > 0;
}

template <class Handler>
GameObject* EventSystem::ExecuteHierarchy(GameObject* object, const std::function<void(Handler&)>& call) {
    GameObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
}

} // namespace Engine
