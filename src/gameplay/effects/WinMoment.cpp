/*
 * Answers the car's arrival with confetti and a routine that slows game time, then puts the former
 * scale back. Resume, reached from the routine or from OnDestroy, restores it just once, guarded
 * by m_slowing.
 */
#include "gameplay/effects/WinMoment.h"

#include "gameplay/effects/FXManager.h"
#include "gameplay/track/Arrival.h"
#include "platform/core/Time.h"

namespace Kestro {

void WinMoment::OnCreate() {
    m_onArrived = Arrival::onCarArrived.In(world()).Add([self = Engine::Ref<WinMoment>(this)] {
        if (self) self->Celebrate();
    });
}

void WinMoment::OnDestroy() {
    // Never leave the world slowed behind.
    Resume();
}

void WinMoment::Celebrate() {
    if (FXManager* feedback = FXManager::Instance()) feedback->SpawnConffetiOnCameraPos();
    // A second arrival during the slowdown would otherwise record the slowed scale as the one to
    // restore.
    if (m_slowing) return;
    StartRoutine(SlowThenResume(Engine::Time::timeScale()));
}

Engine::Routine WinMoment::SlowThenResume(float previousScale) {
    m_slowing = true;
    m_scaleToRestore = previousScale;
    Engine::Time::setTimeScale(previousScale * kSlowTimeScale);
    co_await Engine::WaitForSecondsRealtime(kSlowSeconds);
    Resume();
}

void WinMoment::Resume() {
    if (!m_slowing) return;
    m_slowing = false;
    Engine::Time::setTimeScale(m_scaleToRestore);
}

} // namespace Kestro
