#pragma once

#include "platform/core/Object.h"
#include "platform/core/SmallFunction.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <memory>

namespace Engine {

enum class LoopType {
    Restart,    // every loop starts again from the start value
    Yoyo,       // every other loop runs backwards
    Incremental // every loop goes on from where the previous one ended
};

class SequenceState;

// The running part of one tween or sequence. Its clock counts from the start of the delay;
// every move goes through Seek, so a sequence can drive its children the same way the system does.
class TweenState {
public:
    virtual ~TweenState() = default;

    void Advance(double deltaTime);
    // Moves to `time` (delay included). Silent moves fire no callbacks.
    void Seek(double time, bool silent);
    // Jumps to the end and fires on-complete once; an endless tween ends at the end of its current loop.
    void Complete();
    // Without notice no on-kill fires: used when the target is gone and callbacks may reach it.
    void Kill(bool notify = true);
    // Back to the start value, ready to play again.
    void Rewind();
    // A From tween starts at its given value and goes to the value it finds; applied at once.
    virtual void ApplyFrom() {}

    bool TargetAlive() const { return !m_hasTarget || !m_targetLife.expired(); }
    void SetTarget(const Object& target);
    void AdoptTargetOf(const TweenState& other);
    const Object* target() const { return m_hasTarget ? m_target : nullptr; }
    // Delay plus every loop; infinite for endless loops.
    double FullDuration() const;
    float EasedProgress(double progress) const;
    double elapsed() const { return m_time; }
    int completedLoops() const { return m_completedLoops; }
    bool captured() const { return m_captured; }

    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParameters easeParameters;
    std::shared_ptr<const AnimationCurve> curve; // replaces the ease when set
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool manualUpdate = false; // advanced by its owner instead of the tween system
    float timeScale = 1;

    SmallFunction<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool playing = true;
    bool complete = false;
    bool killed = false;
    SequenceState* parent = nullptr;

protected:
    // Reads the start value, when the tween first reaches its start.
    virtual void CaptureValues() {}
    // Shows loop `loop` at `local` seconds into it (already reversed on a backwards loop);
    // `progress` is the same position in 0..1.
    virtual void Render(int loop, double local, double progress, bool silent) = 0;
    virtual void OnKilled(bool /*notify*/) {}
    virtual void OnRewound() {}
    bool backwardLoop(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }
    bool m_captured = false;

private:
    void Locate(double active, int& loop, double& local, bool& done) const;
    void Fire(const SmallFunction<void()>& callback) {
        if (callback && !killed) callback();
    }

    double m_time = 0;
    int m_completedLoops = 0;
    bool m_startFired = false;
    bool m_hasTarget = false;
    const Object* m_target = nullptr;
    std::weak_ptr<const bool> m_targetLife;
};

} // namespace Engine
