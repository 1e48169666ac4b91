/*
 * Each input phase, this code copies the touch list and the UI elements, finds the graphic under
 * each finger and turns the finger's progress into handler calls. What a finger has done so far
 * lives in its entry in m_pointers: Press records the press and drag targets there, Drag may take
 * the press away, and Release uses up what is left. Fingers missing from the touch list are
 * released afterwards without a click, and the selected object gets its update last. Handlers may
 * change the selection, the screens or the targets while they run, so state is stored before
 * calling them and read again afterwards.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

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

// Walks the list from the back and stops at the first element that accepts the point, so the list
// must be in drawing order with the topmost element last.
Graphic* EventSystem::RaycastElements(const std::vector<UIElement>& elements, Vector2 p) const {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& e = *it;
        if (!e.graphic->raycastTarget() || !e.group.blocksRaycasts) continue;
        // A clipped element takes touches only where its bounds and its clip rectangle overlap.
        // The graphic's own Raycast decides last, and a refusal there lets the search go on to the
        // elements beneath.
        if (!e.bounds.Contains(p) || (e.clipped && !e.clip.Contains(p))) continue;
        if (e.graphic->Raycast(p)) return e.graphic;
    }
    return nullptr;
}

// Run refills m_overUI from the current touches, so a finger with no touch this frame gives false.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (const auto& [id, over] : m_overUI)
        if (id == pointerId) return over;
    return false;
}

bool EventSystem::IsPointerOverUI() const {
    for (auto& [id, over] : m_overUI)
        if (over) return true;
    return false;
}

// The result points into m_pointers, whose entries shift as fingers come and go, so it must not be
// kept from frame to frame.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    for (const auto& [id, data] : m_pointers)
        if (id == pointerId) return &data;
    return nullptr;
}

PointerEventData& EventSystem::PointerOf(int fingerId) {
    // Finds the finger's place in the sorted list: with fingers 0 and 2 held, finger 1 goes
    // between them. Inserting or erasing an entry invalidates references handed out earlier.
    auto at = std::lower_bound(m_pointers.begin(), m_pointers.end(), fingerId,
                               [](const auto& entry, int id) { return entry.first < id; });
    if (at == m_pointers.end() || at->first != fingerId) at = m_pointers.insert(at, {fingerId, {}});
    return at->second;
}

void EventSystem::ForgetPointer(int fingerId) {
    std::erase_if(m_pointers, [&](const auto& entry) { return entry.first == fingerId; });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = m_selected.get();
    if (previous == object) return;
    // The new selection is stored before the deselect handlers run, so one of them may select
    // something else. The test after them then fails, and this object gets no select call.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (m_selected.get() == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    m_touches.assign(InputSystem::Of(m_world).touches().begin(), InputSystem::Of(m_world).touches().end());
    m_overUI.clear();
    // Pointers left from the last frame need this pass even without touches, because they have to
    // be released.
    if (!m_touches.empty() || !m_pointers.empty()) {
        TakeElements();
        m_seenFingers.clear();
        for (const Touch& touch : m_touches) {
            m_seenFingers.push_back(touch.fingerId);
            // A click may have changed the screens (a panel closing, a popup over them): the other
            // fingers of this frame meet them as they are now, not the buttons being left.
            if (ProcessTouch(touch, m_elementsNow)) TakeElements();
        }
        // A pointer the input no longer reports was lost, not released.
        for (auto it = m_pointers.begin(); it != m_pointers.end();) {
            if (std::find(m_seenFingers.begin(), m_seenFingers.end(), it->first) != m_seenFingers.end()) {
                ++it;
                continue;
            }
            // Erasing destroys the entry, so the handlers get a copy. They see the up, end drag
            // and exit events, but no click.
            PointerEventData lost = it->second;
            it = m_pointers.erase(it);
            Release(lost, false);
        }
    }
    UpdateSelected();
}

void EventSystem::TakeElements() {
    const std::vector<UIElement>& now = CanvasRegistry::Of(m_world).CollectElements();
    // Room to spare, so a screen with a few more elements does not reallocate it.
    if (m_elementsNow.capacity() < now.size()) m_elementsNow.reserve(now.size() * 2);
    m_elementsNow.assign(now.begin(), now.end());
}

bool EventSystem::ProcessTouch(const Touch& touch, const std::vector<UIElement>& elements) {
    PointerEventData& pointer = PointerOf(touch.fingerId);
    // A new touch starts from a blank entry, so no press or drag left under the same finger id
    // carries over.
    if (touch.phase == TouchPhase::Began) pointer = PointerEventData{};
    pointer.pointerId = touch.fingerId;
    pointer.position = touch.position;
    Graphic* hit = RaycastElements(elements, touch.position);
    pointer.hitGraphic = hit;
    const auto over = std::find_if(m_overUI.begin(), m_overUI.end(),
                                   [&](const auto& entry) { return entry.first == touch.fingerId; });
    if (over != m_overUI.end())
        over->second = hit != nullptr;
    else
        m_overUI.emplace_back(touch.fingerId, hit != nullptr);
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
        // The final position is delivered as a hover and drag step first, so a finger that moves
        // and lifts in one frame does not lose that movement. A canceled touch skips both and
        // cannot click.
        if (ended) {
            UpdateHover(pointer);
            Drag(pointer);
        }
        // The entry goes before the release handlers run, so pointer() already returns null for
        // this finger while they do; IsPointerOverUI still answers for it.
        PointerEventData released = pointer;
        ForgetPointer(touch.fingerId);
        return Release(released, ended);
    }
    }
    return false;
}

void EventSystem::UpdateHover(PointerEventData& pointer) {
    GameObject* hover = GetEventHandler<IPointerEnterHandler>(pointer.pointerCurrentRaycast.get());
    // An object with only an exit handler is tracked only when neither the hit object nor its
    // parents have an enter handler.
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

    // A press where nothing can be selected passes null here, which clears the selection.
    SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
    const Ref<GameObject> hitRef = hit;
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hitRef.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
    // Without a down handler, the click handler takes the press. If a child handles down and only
    // its parent handles click, the child keeps the press, and Release finds a different click
    // target and sends no click.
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
        // With a threshold of 10, a travel of 9.9 pixels waits and exactly 10 begins the drag.
        if (pointer.useDragThreshold && travelled < m_dragThreshold) return;
        // The last event position stays at the press until the first drag event. Pressed at x 100
        // and seen at 106 and then 112, the pointer begins its drag with a delta of 12, not 6.
        pointer.delta = pointer.position - pointer.lastEventPosition;
        pointer.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer); });
    }
    if (!moved) return;
    // A drag takes the pointer from a press handler that is not also the drag handler.
    if (pointer.pointerPress.get() != pointer.pointerDrag.get()) {
        Execute<IPointerUpHandler>(pointer.pointerPress.get(),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
        // With the press gone, Release sends neither a second up nor a click. When one object
        // handles both press and drag, the click stays possible unless something clears this flag.
        pointer.eligibleForClick = false;
        pointer.pointerPress = nullptr;
        pointer.rawPointerPress = nullptr;
    }
    pointer.delta = pointer.position - pointer.lastEventPosition;
    pointer.lastEventPosition = pointer.position;
    // The target is read again because the begin and up handlers have run since the top of the
    // method.
    Execute<IDragHandler>(pointer.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(pointer); });
}

bool EventSystem::Release(PointerEventData& pointer, bool allowClick) {
    GameObject* pressed = pointer.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(pointer.pointerCurrentRaycast.get());
    // The click target is looked up after the up handlers, and pointerPress is tested once more
    // because they may have cleared it.
    const bool clicked =
        allowClick && pointer.eligibleForClick && pressed && pressed == clickTarget && pointer.pointerPress;
    if (clicked)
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
    return clicked;
}

void EventSystem::UpdateSelected() {
    if (GameObject* selected = m_selected.get())
        Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

// Pointers and selection are dropped silently: no up, exit or deselect handlers run.
void EventSystem::OnSceneUnloading() {
    m_pointers.clear();
    m_selected = nullptr;
}

} // namespace Engine
