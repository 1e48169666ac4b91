#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Kestro::InputControllers {

// An invisible UI surface that takes touches: it measures the sideways slide of the finger in the
// main camera's world units, counts the pointers down on it, and tells who listens when a pointer
// goes down or slides sideways.
class SlideArea : public Engine::Graphic,
                  public Engine::IPointerDownHandler,
                  public Engine::IDragHandler,
                  public Engine::IPointerUpHandler {
public:
    Engine::Event<> onPointerDownAction;
    Engine::Event<> onHorizontalSlideAction;
    Engine::Ref<Engine::RectTransform> m_rectangle; // none: its own rectangle
    bool horizontalOnly = true;
    Engine::Vector2 touchPosition{0, 0};
    Engine::Vector2 touchPosRatio{0, 0};

    const Engine::Vector2& pointerDelta() const { return m_pointerDelta; }
    const Engine::Vector2& delta() const { return m_delta; }
    bool moved() const { return m_delta != Engine::Vector2(0, 0); }
    bool isMoving() const { return m_touchCount > 0; }
    int touchCount() const { return m_touchCount; }
    // The slide made between two moments of game time, in the same units as `delta`: every drag counts,
    // spread evenly over the frame it came in, so a physics step reads the finger's travel during the
    // step whatever the frame rate.
    Engine::Vector2 TravelBetween(double from, double to) const;

    void OnPointerDown(Engine::PointerEventData& event) override;
    void OnDrag(Engine::PointerEventData& event) override;
    void OnPointerUp(Engine::PointerEventData& event) override;

    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    // It draws nothing: only its rectangle matters.
    void PopulateQuads(std::vector<Engine::UIQuad>&, float) override {}

private:
    // What the finger (or the keys) slid during one stretch of game time.
    struct Travel {
        double from, to;
        Engine::Vector2 amount;
    };

    bool UpdateTouchPosition(Engine::Vector2 screenPoint);
    void AddTravel(double from, double to, Engine::Vector2 amount);

    Engine::Vector2 m_pointerDelta{0, 0};
    Engine::Vector2 m_delta{0, 0};
    int m_touchCount = 0;
    std::vector<Travel> m_travels; // oldest first; a short list that keeps its storage as it slides
};

} // namespace Kestro::InputControllers
