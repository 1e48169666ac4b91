/*
 * Gives UI tests a small world with a canvas, shortcuts for placing elements on it, and a
 * component that logs pointer events. A test builds its elements first, then drives fingers with
 * the touch helpers, each of which feeds the input system and runs a frame so that the world can
 * react before the call returns. A recorder added to an element then holds the events in the order
 * they came.
 */
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace UiTest {

// A world with one overlay canvas, and helpers that place elements and drive fingers through frames.
struct Scene {
    Engine::World world;
    // Points at a component living in the world above and is not owned here, so it is of use only
    // while the scene exists.
    Engine::Canvas* canvas = nullptr;

    // The screen size is set before the canvas is created, so the canvas starts out at the
    // requested size.
    explicit Scene(int width = 1080, int height = 1920) {
        world.SetScreenSize(width, height);
        canvas = &Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
    }

    // Without a parent the element goes directly on the canvas.
    Engine::RectTransform& Element(const std::string& name, Engine::Transform* parent,
                                   Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                   Engine::Vector2 position, Engine::Vector2 size,
                                   Engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto& object = Engine::GameObject::Create(name, parent ? parent : &canvas->transform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.setAnchors(anchorMin, anchorMax);
        rect.setPivot(pivot);
        // Size and position are measured against the anchors and the pivot, so they are written
        // after them.
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(position);
        return rect;
    }

    // An image of `size` centred at `centre` (canvas units from the bottom left, scale 1 at 1080x1920).
    Engine::Image& Box(const std::string& name, Engine::Vector2 centre, Engine::Vector2 size,
                       Engine::Transform* parent = nullptr) {
        // With both anchors at the parent's bottom left and the default pivot in the middle, the
        // anchored position is simply the centre.
        auto& rect = Element(name, parent, {0, 0}, {0, 0}, centre, size);
        return rect.gameObject().AddComponent<Engine::Image>();
    }

    // Stretched over its parent.
    Engine::Image& Cover(const std::string& name, Engine::Transform* parent = nullptr) {
        // With anchors at opposite corners, a zero size means no difference from the parent's
        // size, not an empty rectangle.
        auto& rect = Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        return rect.gameObject().AddComponent<Engine::Image>();
    }

    // The step is fixed, so timing in tests does not depend on how fast the machine runs.
    void Frame() { world.Frame(1.0 / 60); }
    Engine::InputSystem& input() { return Engine::InputSystem::Of(world); }
    void Press(Engine::Vector2 p, int finger = 0) {
        input().PressTouch(finger, p);
        Frame();
    }
    void Move(Engine::Vector2 p, int finger = 0) {
        input().MoveTouch(finger, p);
        Frame();
    }
    void Release(Engine::Vector2 p, int finger = 0) {
        input().ReleaseTouch(finger, p);
        Frame();
    }
    // Down and up fall in two separate frames, so the press is processed before the finger lifts.
    void Tap(Engine::Vector2 p, int finger = 0) {
        Press(p, finger);
        Release(p, finger);
    }
};

// Writes down every pointer event it receives.
class Recorder : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    // The values are copied out of the event, so an entry stays as it was even if the same event
    // object is changed and sent again.
    struct Entry {
        std::string kind;
        Engine::Vector2 position, delta, pressPosition;
    };
    std::vector<Entry> log;

    // Lets a test compare the whole sequence of events with a plain list of names.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const Entry& e : log)
            out.push_back(e.kind);
        return out;
    }
    void OnPointerDown(Engine::PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(Engine::PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(Engine::PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(Engine::PointerEventData& e) override { Add("begin", e); }
    void OnDrag(Engine::PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(Engine::PointerEventData& e) override { Add("end", e); }

private:
    void Add(const char* kind, const Engine::PointerEventData& e) {
        log.push_back({kind, e.position, e.delta, e.pressPosition});
    }
};

} // namespace UiTest
