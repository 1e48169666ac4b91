#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The clock of one world, advanced once per frame and once per physics step.
class Clock {
public:
    void BeginFrame(double unscaledDelta);
    void BeginFixedStep();
    void EndFixedStep() { m_inFixedStep = false; }

    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void setFixedDeltaTime(float step);
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale);
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    double fixedTime() const { return m_fixedTime; }
    double realtimeSinceStartup() const { return m_realtime ? m_realtime() : m_unscaledTime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    bool inFixedStep() const { return m_inFixedStep; }

    // Physics steps the accumulated scaled time asks for this frame.
    int TakeFixedSteps();

    // A windowed run reads real time from the platform; headless runs use the simulated unscaled time.
    void SetRealtimeSource(std::function<double()> source) { m_realtime = std::move(source); }

private:
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_fixedDeltaTime = 0.02f;
    float m_timeScale = 1;
    float m_maximumDeltaTime = 1.f / 3.f;
    double m_time = 0;
    double m_unscaledTime = 0;
    double m_fixedTime = 0;
    double m_accumulator = 0;
    std::uint64_t m_frameCount = 0;
    bool m_inFixedStep = false;
    std::function<double()> m_realtime;
};

// The current world's clock, as game code reads it.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
};

} // namespace Engine
