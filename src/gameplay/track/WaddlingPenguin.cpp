/*
 * Walks a penguin across the track in path coordinates: a fixed distance along and a side offset
 * that each physics step moves and Place turns into a world pose. Walking begins with the level
 * start event and ends at the first hit, when physics takes the body over.
 */
#include "gameplay/track/WaddlingPenguin.h"

#include "gameplay/GameManager.h"
#include "gameplay/TrackLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Kestro {

namespace {
constexpr float kRockDegrees = 9;
constexpr float kRockPerSecond = 7; // radians of the rock's phase: about a step each way a second
} // namespace

void WaddlingPenguin::OnStart() {
    m_layout = GetComponentInParent<TrackLayout>();
    if (TrackLayout* layout = m_layout.get()) {
        const Engine::Vector2 place = layout->path.Project(transform().position());
        m_along = place.x;
        m_side = place.y;
        // It sets off towards the far edge.
        m_direction = m_side > 0 ? -1.f : 1.f;
    }
    m_levelStarted = GameManager::onLevelStart.In(world()).Add([this] { m_walking = true; });
}

void WaddlingPenguin::OnFixedUpdate() {
    TrackLayout* layout = m_layout.get();
    if (!m_walking || !layout) return;
    // On a track 8 m wide with a margin of 0.8 the penguin turns at 3.2 m either side of the
    // middle.
    const float limit = std::max(0.f, layout->path.width() * 0.5f - m_edgeMargin);
    m_side += m_direction * m_walkSpeed * Engine::Time::deltaTime();
    if (std::abs(m_side) >= limit) {
        // Without the clamp it could still be past the limit on the next step and turn round
        // again.
        m_side = std::clamp(m_side, -limit, limit);
        m_direction = -m_direction;
    }
    m_rockPhase += kRockPerSecond * Engine::Time::deltaTime();
    Place();
}

void WaddlingPenguin::Place() {
    const TrackLayout& layout = *m_layout;
    const float heading = layout.path.HeadingAt(m_along);
    Engine::Vector3 position = layout.path.PointAt(m_along, m_side);
    // The height stays as placed in the level; the path gives the rest.
    position.y = transform().position().y;
    transform().setPosition(position);
    // Facing where it walks, rocking from foot to foot.
    const float facing = heading + (m_direction > 0 ? 90.f : -90.f);
    transform().setEulerAngles({0, facing, kRockDegrees * std::sin(m_rockPhase)});
}

void WaddlingPenguin::ActivateCollisionEffect(CarController* controller) {
    // Walking has to stop first, or Place would keep overwriting the pose of the loose body;
    // dropping the subscription keeps a later level start from setting it walking again.
    m_walking = false;
    m_levelStarted.Reset();
    Penguin::ActivateCollisionEffect(controller);
}

} // namespace Kestro
