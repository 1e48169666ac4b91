#pragma once

#include "platform/core/Component.h"

namespace Kestro {

// The sink-and-fail sequence of a car at rest short of the arrival zone.
class Finisher : public Engine::Component {
public:
    static constexpr float kFailDelay = 2.f;

    void StartFinisher();

private:
    Engine::Routine FailLater();
};

} // namespace Kestro
