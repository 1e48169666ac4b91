#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace Kestro {

// Marks a won level the moment the car reaches the arrival zone, before the results come: confetti in
// front of the camera and a short moment of slowed time while it turns round (the win's sound is the
// game sounds'), then time runs as it did.
class WinMoment : public Engine::Component {
public:
    static constexpr float kSlowTimeScale = 0.3f;
    static constexpr float kSlowSeconds = 0.45f; // of real time

    bool slowing() const { return m_slowing; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Celebrate();
    Engine::Routine SlowThenResume(float previousScale);
    void Resume();

    Engine::Subscription m_onArrived;
    bool m_slowing = false;
    float m_scaleToRestore = 1;
};

} // namespace Kestro
