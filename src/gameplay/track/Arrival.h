#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Kestro {

// The arrival zone: the car that touches it turns to face back along the track, stops, and wins.
class Arrival : public Engine::Component {
public:
    static constexpr float kTurnSeconds = 1.5f;
    // The level's car has touched the zone, once per level: from here it is won.
    static inline const Engine::ClassEvent<> onCarArrived;

    Engine::Ref<Engine::Transform> m_indicator;
    Engine::Vector3 m_finalPos{0, 0.6f, 0};
    float m_movingSpeed = 0.8f;
    Engine::Vector3 m_initPos{0};

    void OnStart() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Kestro
