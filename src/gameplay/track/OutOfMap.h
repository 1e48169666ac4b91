#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kestro {

// The water around the track: a car that enters it crawls at a third of its speed and the level
// fails 7 s later.
class OutOfMap : public Engine::Component {
public:
    static constexpr float kSlowFactor = 3.f;
    static constexpr float kFailDelay = 7.f;

    void OnTriggerEnter(Engine::Collider& other) override;

    void OnCreate() override;

private:
    Engine::Routine FailLater();

    // A revive gives a second attempt, so the failures still on their way are dropped.
    Engine::Subscription m_onRevive;
};

} // namespace Kestro
