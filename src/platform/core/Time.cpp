/*
 * Turns raw frame durations into game time and splits it into fixed physics steps. BeginFrame()
 * fills an accumulator, TakeFixedSteps() drains it, and each step is bracketed by BeginFixedStep()
 * and EndFixedStep(), between which deltaTime() and time() report the fixed values. The Time
 * functions read the current world's clock.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Clock::BeginFrame(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    // The cap applies before scaling: with the default maximum of 1/3 s, a 1 s hitch at time scale
    // 0.5 advances m_time by about 0.167 s.
    m_unscaledDeltaTime = static_cast<float>(std::min<double>(unscaledDelta, m_maximumDeltaTime));
    m_deltaTime = m_unscaledDeltaTime * m_timeScale;
    m_time += m_deltaTime;
    m_unscaledTime += m_unscaledDeltaTime;
    m_accumulator += m_deltaTime;
    ++m_frameCount;
}

int Clock::TakeFixedSteps() {
    // A small tolerance keeps a 1/60 frame from drifting one step short over time.
    const double step = m_fixedDeltaTime;
    int steps = static_cast<int>(std::floor((m_accumulator + 1e-7) / step));
    // The remainder carries over: 0.05 s at a 0.02 s step gives 2 steps and leaves 0.01. The
    // tolerance can push the difference just below zero, hence the max.
    m_accumulator = std::max(0.0, m_accumulator - steps * step);
    return steps;
}

void Clock::BeginFixedStep() {
    m_inFixedStep = true;
    m_fixedTime += m_fixedDeltaTime;
}

void Clock::setFixedDeltaTime(float step) {
    if (std::isfinite(step) && step > 0) m_fixedDeltaTime = step;
}

void Clock::setTimeScale(float scale) {
    if (std::isfinite(scale) && scale >= 0) m_timeScale = scale;
}

float Time::deltaTime() {
    return World::Current().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().clock().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return World::Current().clock().fixedDeltaTime();
}
void Time::setFixedDeltaTime(float step) {
    World::Current().clock().setFixedDeltaTime(step);
}
float Time::timeScale() {
    return World::Current().clock().timeScale();
}
void Time::setTimeScale(float scale) {
    World::Current().clock().setTimeScale(scale);
}
double Time::time() {
    return World::Current().clock().time();
}
double Time::unscaledTime() {
    return World::Current().clock().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return World::Current().clock().realtimeSinceStartup();
}
std::uint64_t Time::frameCount() {
    return World::Current().clock().frameCount();
}

} // namespace Engine
