/*
 * Moves a rectangle to a chosen position, at once or through one routine that closes part of the
 * gap each frame and snaps at the end. A new index during the movement redirects that same
 * routine.
 */
#include "ui/framework/RectPositionsLerp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Kestro::UI {

void RectPositionsLerp::SetPos(int index, bool instant) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_poses.size()) return;
    if (instant) {
        StopAllRoutines();
        m_isInLerp = false;
        m_currentOffset = kNoOffset;
        m_currentIndex = index;
        SnapToTarget();
        return;
    }
    if (index == m_currentIndex || !gameObject().activeInHierarchy()) return;
    // Restores a large offset so that the loop does not end on the distance to the old target.
    m_currentOffset = kNoOffset;
    m_currentIndex = index;
    if (!m_isInLerp) StartRoutine(LerpRoutine());
}

Engine::Routine RectPositionsLerp::LerpRoutine() {
    m_isInLerp = true;
    while (m_currentOffset > m_minOffsetToValidate && m_rect) {
        const Engine::Vector2 current = m_rect->anchoredPosition();
        m_currentOffset = glm::distance(current, Target());
        // With damp 3 and a 0.02 s frame, 6% of the remaining distance is covered.
        m_rect->setAnchoredPosition(glm::mix(current, Target(), m_damp * Engine::Time::deltaTime()));
        co_await Engine::NextFrame();
    }
    SnapToTarget();
    m_isInLerp = false;
}

void RectPositionsLerp::SnapToTarget() {
    if (m_rect && m_currentIndex >= 0) m_rect->setAnchoredPosition(Target());
}

void RectPositionsLerp::OnDisable() {
    if (!m_isInLerp) return;
    SnapToTarget();
    m_isInLerp = false;
}

} // namespace Kestro::UI
