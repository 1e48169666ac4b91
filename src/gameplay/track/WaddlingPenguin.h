#pragma once

#include "gameplay/track/Obstacle.h"
#include "platform/core/Event.h"

namespace Kestro {

class TrackLayout;

// A penguin that waddles across the track from edge to edge once play starts, rocking as it goes, so
// that where to pass it depends on when the car comes. Hit, it becomes a loose body like any penguin.
class WaddlingPenguin : public Penguin {
public:
    float m_walkSpeed = 1.5f;  // metres per second across the track
    float m_edgeMargin = 0.8f; // it turns back this far from an edge

    void OnStart() override;
    void OnFixedUpdate() override;
    bool moving() const override { return m_walking; }

protected:
    void ActivateCollisionEffect(CarController* controller) override;

private:
    void Place();

    Engine::Subscription m_levelStarted;
    Engine::Ref<TrackLayout> m_layout;
    bool m_walking = false;
    float m_along = 0, m_side = 0, m_direction = 1, m_rockPhase = 0;
};

} // namespace Kestro
