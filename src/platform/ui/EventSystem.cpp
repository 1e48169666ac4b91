#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

#include <set>

namespace Engine {

EventSystem::EventSystem(World& world) : m_world(world) {
    // Created first, the input system runs before us in the input phase.
    InputSystem::Of(world);
    CanvasRegistry::Of(world);
}

EventSystem& EventSystem::Of(World& world) {
    return world.Service<EventSystem>();
}
EventSystem& EventSystem::current() {
    return Of(World::Current());
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    return RaycastElements(CanvasRegistry::Of(m_world).CollectElements(), screenPoint);
}

Graphic* EventSystem::RaycastElements(const std::vector<UIElement>& elements, Vector2 p) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& e = *it;
        if (!e.graphic->raycastTarget() || !e.group.blocksRaycasts) continue;
        if (!e.bounds.Contains(p) || (e.clipped && !e.clip.Contains(p))) continue;
        if (e.graphic->Raycast(p)) return e.graphic;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = m_overUI.find(pointerId);
    return it != m_overUI.end() && it->second;
}

bool EventSystem::IsPointerOverUI() const {
    for (auto& [id, over] : m_overUI)
        if (over) return true;
    return false;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = m_selected.get();
    if (previous == object) return;
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (m_selected.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    const std::vector<Touch> touches = InputSystem::Of(m_world).touches();
    m_overUI.clear();
    if (!touches.empty() || !m_pointers.empty()) {
        const std::vector<UIElement> elements = CanvasRegistry::Of(m_world).CollectElements();
        std::set<int> seen;
        for (const Touch& touch : touches) {
            seen.insert(touch.fingerId);
            ProcessTouch(touch, elements);
        }
        // A pointer the input no longer reports was lost, not released.
        for (auto it = m_pointers.begin(); it != m_pointers.end();) {
            if (seen.count(it->first)) {
                ++it;
                continue;
            }
            PointerEventData lost = it->second;
            it = m_pointers.erase(it);
            Release(lost, false);
        }
    }
    UpdateSelected();
}

void EventSystem::ProcessTouch(const Touch& touch, const std::vector<UIElement>& elements) {
    if (touch.phase == TouchPhase::Began) m_pointers.erase(touch.fingerId);
    PointerEventData& pointer = m_pointers[touch.fingerId];
    pointer.pointerId = touch.fingerId;
    pointer.position = touch.position;
    Graphic* hit = RaycastElements(elements, touch.position);
    pointer.hitGraphic = hit;
    m_overUI[touch.fingerId] = hit != nullptr;
    pointer.pointerCurrentRaycast = hit ? &hit->gameObject() : nullptr;
    switch (touch.phase) {
    case TouchPhase::Began:
        UpdateHover(pointer);
        Press(pointer);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        UpdateHover(pointer);
        Drag(pointer);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: {
        const bool ended = touch.phase == TouchPhase::Ended;
        if (ended) {
            UpdateHover(pointer);
            Drag(pointer);
        }
        PointerEventData released = pointer;
        m_pointers.erase(touch.fingerId);
        Release(released, ended);
        break;
    }
    }
}

void EventSystem::UpdateHover(PointerEventData& pointer) {
    GameObject* hover = GetEventHandler<IPointerEnterHandler>(pointer.pointerCurrentRaycast.get());
    if (!hover) hover = GetEventHandler<IPointerExitHandler>(pointer.pointerCurrentRaycast.get());
    if (hover == pointer.pointerEnter.get()) return;
    GameObject* previous = pointer.pointerEnter.get();
    pointer.pointerEnter = hover;
    Execute<IPointerExitHandler>(previous, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
    Execute<IPointerEnterHandler>(hover, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer); });
}

void EventSystem::Press(PointerEventData& pointer) {
    pointer.pressPosition = pointer.position;
    pointer.lastEventPosition = pointer.position;
    pointer.delta = {0, 0};
    pointer.eligibleForClick = true;
    pointer.dragging = false;
    pointer.used = false;
    GameObject* hit = pointer.pointerCurrentRaycast.get();

    SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
    const Ref<GameObject> hitRef = hit;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hitRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hitRef.get());
    pointer.pointerPress = pressed;
    pointer.rawPointerPress = hitRef.get();
    pointer.pointerDrag = GetEventHandler<IDragHandler>(hitRef.get());
}

void EventSystem::Drag(PointerEventData& pointer) {
    GameObject* dragTarget = pointer.pointerDrag.get();
    if (!dragTarget) return;
    const bool moved = pointer.position != pointer.lastEventPosition;
    if (!pointer.dragging) {
        const float travelled = glm::length(pointer.position - pointer.pressPosition);
        if (pointer.useDragThreshold && travelled < m_dragThreshold) return;
        pointer.delta = pointer.position - pointer.lastEventPosition;
        pointer.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    if (!moved) return;
    // A drag takes the pointer from a press handler that is not also the drag handler.
    if (pointer.pointerPress.get() != pointer.pointerDrag.get()) {
        Execute<IPointerUpHandler>(pointer.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        pointer.eligibleForClick = false;
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    pointer.delta = pointer.position - pointer.lastEventPosition;
    pointer.lastEventPosition = pointer.position;
    Execute<IDragHandler>(pointer.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(pointer); });
}

void EventSystem::Release(PointerEventData& pointer, bool allowClick) {
    GameObject* pressed = pointer.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(pointer.pointerCurrentRaycast.get());
    if (allowClick && pointer.eligibleForClick && pressed && pressed == clickTarget && pointer.pointerPress)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    if (pointer.dragging)
        Execute<IEndDragHandler>(pointer.pointerDrag.get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(pointer); });
    pointer.dragging = false;
    pointer.eligibleForClick = false;
    pointer.pointerPress = nullptr;
    pointer.rawPointerPress = nullptr;
    pointer.pointerDrag = nullptr;
    // A finger that lifts leaves whatever it was over.
    GameObject* entered = pointer.pointerEnter.get();
    pointer.pointerEnter = nullptr;
    Execute<IPointerExitHandler>(entered, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer); });
}

void EventSystem::UpdateSelected() {
    if (GameObject* selected = m_selected.get())
        Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::OnSceneUnloading() {
    m_pointers.clear();
    m_selected = nullptr;
}

} // namespace Engine
