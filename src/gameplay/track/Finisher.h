#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kestro {

// The sink-and-fail sequence of a car at rest short of the arrival zone.
class Finisher : public Engine::Component {
public:
    static constexpr float kFailDelay = 2.f;

    void StartFinisher();

    void OnCreate() override;

private:
    Engine::Routine FailLater();

    // A revive gives a second attempt, so the failures still on their way are dropped.
    Engine::Subscription m_onRevive;
};

} // namespace Kestro
