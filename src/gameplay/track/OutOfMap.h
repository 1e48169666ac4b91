#pragma once

#include "platform/core/Component.h"

namespace Kestro {

// The water around the track: a car that enters it crawls at a third of its speed and the level
// fails 7 s later.
class OutOfMap : public Engine::Component {
public:
    static constexpr float kSlowFactor = 3.f;
    static constexpr float kFailDelay = 7.f;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine FailLater();
};

} // namespace Kestro
