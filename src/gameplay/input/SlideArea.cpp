#include "gameplay/input/SlideArea.h"

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::InputControllers {

using Engine::Vector2;

void SlideArea::OnEnable() {
    Engine::Graphic::OnEnable();
    m_touchCount = 0;
}

void SlideArea::OnStart() {
    m_pointerDelta = Vector2(0);
    m_delta = Vector2(0);
}

bool SlideArea::UpdateTouchPosition(Vector2 screenPoint) {
    const Engine::RectTransform& rect = m_rectangle ? *m_rectangle : rectTransform();
    Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local))
        return false;
    const Engine::Canvas* owner = canvas();
    touchPosition = local * (owner ? owner->scaleFactor() : 1.f);
    touchPosRatio = {2.f * touchPosition.x / static_cast<float>(Engine::Screen::width()),
                     2.f * touchPosition.y / static_cast<float>(Engine::Screen::height())};
    return true;
}

void SlideArea::OnPointerDown(Engine::PointerEventData& event) {
    m_touchCount += 1;
    if (!UpdateTouchPosition(event.position)) return;
    m_pointerDelta = Vector2(0);
    onPointerDownAction.Invoke();
}

void SlideArea::OnDrag(Engine::PointerEventData& event) {
    const Engine::Camera* camera = Engine::Camera::main();
    const float worldUnitsPerPixel =
        2.f * (camera ? camera->orthographicSize : 5.f) / static_cast<float>(Engine::Screen::height());
    m_pointerDelta = event.delta * worldUnitsPerPixel;
    if (!UpdateTouchPosition(event.position)) return;
    if (m_pointerDelta.x != 0) onHorizontalSlideAction.Invoke();
}

void SlideArea::OnPointerUp(Engine::PointerEventData&) {
    if (m_touchCount > 0) m_touchCount -= 1;
    m_pointerDelta = Vector2(0);
    touchPosRatio = Vector2(0);
    touchPosition = Vector2(0);
}

void SlideArea::OnUpdate() {
    const float horizontal = Engine::Input::GetAxisRaw("Horizontal");
    const float vertical = Engine::Input::GetAxisRaw("Vertical");
    if (horizontal != 0 || vertical != 0) {
        m_delta = Vector2(horizontal, horizontalOnly ? 0.f : vertical) * Engine::Time::deltaTime() * 2.f;
    } else if (m_pointerDelta != Vector2(0)) {
        m_delta = {m_pointerDelta.x, horizontalOnly ? 0.f : m_pointerDelta.y};
        m_pointerDelta = Vector2(0);
    } else {
        m_delta = Vector2(0);
    }
}

} // namespace Kestro::InputControllers
