/*
 * Turns pointer events and the keyboard axes into a slide in world units, kept in two forms:
 * m_delta for the frame, and a list of timed travels that TravelBetween shares out over a span.
 * OnDrag leaves its delta pending and records a travel; OnUpdate later moves the pending delta
 * into m_delta and clears it. Keys win over a pending drag in m_delta, while both add travel.
 */
#include "gameplay/input/SlideArea.h"

#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Kestro::InputControllers {

using Engine::Vector2;

namespace {
// Older slides than this are of no step any more.
constexpr double kTravelMemorySeconds = 1;
} // namespace

void SlideArea::OnEnable() {
    Engine::Graphic::OnEnable();
    m_touchCount = 0;
}

void SlideArea::OnStart() {
    m_pointerDelta = Vector2(0);
    m_delta = Vector2(0);
}

// On failure both public touch fields keep their old values, and the callers raise no event.
bool SlideArea::UpdateTouchPosition(Vector2 screenPoint) {
    const Engine::RectTransform& rect = m_rectangle ? *m_rectangle : rectTransform();
    Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local))
        return false;
    const Engine::Canvas* owner = canvas();
    touchPosition = local * (owner ? owner->scaleFactor() : 1.f);
    // With a width of 1080, a touchPosition.x of 270 gives a ratio of 0.5.
    touchPosRatio = {2.f * touchPosition.x / static_cast<float>(Engine::Screen::width()),
                     2.f * touchPosition.y / static_cast<float>(Engine::Screen::height())};
    return true;
}

void SlideArea::OnPointerDown(Engine::PointerEventData& event) {
    // Counted before the position check, so the matching OnPointerUp balances it even when the
    // point cannot be mapped.
    m_touchCount += 1;
    if (!UpdateTouchPosition(event.position)) return;
    m_pointerDelta = Vector2(0);
    onPointerDownAction.Invoke();
}

void SlideArea::OnDrag(Engine::PointerEventData& event) {
    const Engine::Camera* camera = Engine::Camera::main();
    // An orthographic view is twice orthographicSize high: with size 5 and 2000 pixels, one pixel
    // is 0.005 units and a drag of 100 pixels is 0.5.
    const float worldUnitsPerPixel =
        2.f * (camera ? camera->orthographicSize : 5.f) / static_cast<float>(Engine::Screen::height());
    m_pointerDelta = event.delta * worldUnitsPerPixel;
    // Drags arrive with the frame's input, and moved the finger during the frame just begun.
    const double now = Engine::Time::time();
    AddTravel(now - Engine::Time::deltaTime(), now, m_pointerDelta);
    if (!UpdateTouchPosition(event.position)) return;
    if (m_pointerDelta.x != 0) onHorizontalSlideAction.Invoke();
}

void SlideArea::OnPointerUp(Engine::PointerEventData&) {
    // OnEnable may have zeroed the count while a finger was still down; the test keeps it from
    // going negative.
    if (m_touchCount > 0) m_touchCount -= 1;
    m_pointerDelta = Vector2(0);
    touchPosRatio = Vector2(0);
    touchPosition = Vector2(0);
}

void SlideArea::OnUpdate() {
    const float horizontal = Engine::Input::GetAxisRaw("Horizontal");
    const float vertical = Engine::Input::GetAxisRaw("Vertical");
    if (horizontal != 0 || vertical != 0) {
        const float frame = Engine::Time::deltaTime();
        // A fully held key slides 2 units per second, so a frame of 0.02 s gives 0.04.
        m_delta = Vector2(horizontal, horizontalOnly ? 0.f : vertical) * frame * 2.f;
        // Keys read now steer during the next frame's steps, as the slide of a finger would.
        const double now = Engine::Time::time();
        AddTravel(now, now + frame, m_delta);
    } else if (m_pointerDelta != Vector2(0)) {
        m_delta = {m_pointerDelta.x, horizontalOnly ? 0.f : m_pointerDelta.y};
        // Used up here, so a following frame without a drag reports no slide.
        m_pointerDelta = Vector2(0);
    } else {
        m_delta = Vector2(0);
    }
}

void SlideArea::AddTravel(double from, double to, Vector2 amount) {
    if (amount == Vector2(0)) return;
    if (horizontalOnly) amount.y = 0;
    constexpr std::size_t kRoomForTravels = 1024; // a second of drags at a high frame rate
    if (m_travels.capacity() < kRoomForTravels) m_travels.reserve(kRoomForTravels);
    // Several drags of one frame share its stretch of time.
    if (!m_travels.empty() && m_travels.back().from == from && m_travels.back().to == to)
        m_travels.back().amount += amount;
    else
        m_travels.push_back({from, to, amount});
    // The travel just added always passes this test, so the erase stops before it and the list is
    // not emptied.
    const auto kept = std::find_if(m_travels.begin(), m_travels.end(), [&](const Travel& travel) {
        return travel.to >= to - kTravelMemorySeconds;
    });
    m_travels.erase(m_travels.begin(), kept);
}

Vector2 SlideArea::TravelBetween(double from, double to) const {
    Vector2 total(0);
    for (const Travel& travel : m_travels) {
        const double length = travel.to - travel.from;
        // A travel of no duration cannot be divided by its length. It counts whole in the span
        // that holds its moment, with the start excluded and the end included, so adjoining steps
        // do not count it twice.
        if (length <= 0) {
            if (travel.to > from && travel.to <= to) total += travel.amount;
            continue;
        }
        // A slide of 0.6 made from 1.00 to 1.03 overlaps the span 1.02 to 1.04 by a third of its
        // length and adds 0.2.
        const double overlap = std::min(to, travel.to) - std::max(from, travel.from);
        if (overlap > 0) total += travel.amount * static_cast<float>(overlap / length);
    }
    return total;
}

} // namespace Kestro::InputControllers
