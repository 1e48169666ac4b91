#pragma once

#include "gameplay/duel/GhostRun.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class WheelCollider;
}

namespace Kestro {

class CarController;

// Records the run of the level played in its world, from the launch: the car's pose and the turn of
// its wheels each frame, the coins it picks up, its arrival, and where it ends, a little after the level's
// end so that the replay shows the car settle or sink.
class GhostRecorder : public Engine::Component {
public:
    // The car is followed for this long after the level's end.
    static constexpr float kSecondsAfterTheEnd = 1.5f;

    const GhostRun& run() const { return m_run; }
    bool finished() const { return m_finished; }

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    float SecondsSinceLaunch() const;
    void NoteProgress();
    void RecordPose(const CarController& car);
    // How far `wheel` has rolled since the launch, unwrapped so that a replay can interpolate it.
    float WheelSpin(const Engine::WheelCollider& wheel);

    GhostRun m_run;
    bool m_launched = false;
    bool m_finished = false;
    double m_launchTime = 0;
    double m_endTime = -1;
    bool m_spinSeen = false;
    double m_spin = 0; // summed in double: a long run rolls hundreds of thousands of degrees
    float m_lastWrappedSpin = 0;
    Engine::Subscription m_onShot, m_onCoin, m_onArrived, m_onHit, m_onLevelEnd;
};

} // namespace Kestro
