/*
 * Runs the clock of a tween, a total time that covers the delay and the loops. Advance and
 * Complete, and Rewind once values are captured, go through Seek, which finds the loop and local
 * time with Locate, has Render show them, then fires the update, step and completion callbacks in
 * that order. A silent seek moves the same state without callbacks. Derived types can hook into
 * killing and rewinding.
 */
#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// Frame times add up with rounding; this keeps a tween of n frames from needing an n+1st.
constexpr double kEndTolerance = 1e-6;
// A frame that skips over many loops reports at most this many loop ends.
constexpr int kMaxStepCallbacksPerMove = 64;
} // namespace

void TweenState::SetTarget(const Object& target) {
    m_target = &target;
    m_targetLife = target.lifeToken();
    m_hasTarget = true;
}

void TweenState::AdoptTargetOf(const TweenState& other) {
    m_target = other.m_target;
    m_targetLife = other.m_targetLife;
    m_hasTarget = other.m_hasTarget;
}

double TweenState::FullDuration() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    // Delay 1, duration 2 and 3 loops give 7; the delay counts once, and 0 loops count as one.
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

float TweenState::EasedProgress(double progress) const {
    const float t = static_cast<float>(progress);
    if (curve) return curve->Evaluate(t);
    return EvaluateEase(ease, t, easeParameters);
}

void TweenState::Advance(double deltaTime) {
    if (killed || !playing || complete) return;
    Seek(m_time + deltaTime * timeScale, false);
}

void TweenState::Locate(double active, int& loop, double& local, bool& done) const {
    const int loopCount = std::max(1, loops);
    if (duration <= 0) {
        loop = loops < 0 ? 0 : loopCount - 1;
        local = 0;
        done = true;
        return;
    }
    if (loops >= 0 && active >= static_cast<double>(duration) * loopCount - kEndTolerance) {
        loop = loopCount - 1;
        local = duration;
        done = true;
        return;
    }
    // Duration 2 and active 5 give loop 2 and local 1. With 3 loops, active 6 is caught above and
    // stays at loop 2, local 2, not at the start of a fourth.
    loop = static_cast<int>(std::floor(active / duration));
    local = std::clamp(active - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
    done = false;
}

void TweenState::Seek(double time, bool silent) {
    if (killed) return;
    m_time = std::max(0.0, time);
    if (m_time < delay) {
        // Rewound into the delay: show the start again if it was ever shown.
        if (m_captured) Render(0, 0, 0, true);
        complete = false;
        m_completedLoops = 0;
        return;
    }
    // Waits until the delay is over, so the tween starts from the value found then.
    if (!m_captured) {
        m_captured = true;
        CaptureValues();
    }
    if (!silent && !m_startFired) {
        m_startFired = true;
        Fire(onStart);
        if (killed) return;
    }
    int loop;
    double local;
    bool done;
    Locate(m_time - delay, loop, local, done);
    const bool backward = backwardLoop(loop);
    const double shown = backward ? duration - local : local;
    // A forward tween of no length goes straight to its end value.
    const double progress = duration > 0 ? shown / duration : (backward ? 0.0 : 1.0);
    Render(loop, shown, progress, silent);
    if (killed) return;
    if (!silent) Fire(onUpdate);

    const int finishedLoops = done ? std::max(1, loops) : loop;
    // Negative after a jump back, and then the loop below fires nothing.
    const int passed = finishedLoops - m_completedLoops;
    m_completedLoops = finishedLoops;
    if (!silent)
        for (int i = 0; i < std::min(passed, kMaxStepCallbacksPerMove) && !killed; ++i)
            Fire(onStepComplete);
    const bool wasComplete = complete;
    complete = done;
    if (done && !wasComplete && !silent) Fire(onComplete);
}

void TweenState::Complete() {
    if (killed || complete) return;
    if (loops < 0) {
        // Ends where the current loop would end.
        const double active = std::max(0.0, m_time - delay);
        // FullDuration is infinite for endless loops, so a count is fixed first: duration 2 and
        // active 5 give 3 loops, ending at 6.
        loops = duration > 0 ? static_cast<int>(std::floor(active / duration)) + 1 : 1;
    }
    Seek(FullDuration(), false);
}

void TweenState::Kill(bool notify) {
    if (killed) return;
    playing = false;
    OnKilled(notify);
    auto callback = std::move(onKill);
    // Set before the callback, so a Kill from inside it returns at once.
    killed = true;
    if (callback && notify) callback();
}

void TweenState::Rewind() {
    if (killed) return;
    // A tween never reached has nothing to put back, and must not read its start value early.
    if (m_captured)
        Seek(0, true);
    else
        m_time = 0;
    complete = false;
    m_completedLoops = 0;
    // Comes last, because the Seek above makes a sequence set its loop cursor again.
    OnRewound();
}

} // namespace Engine
