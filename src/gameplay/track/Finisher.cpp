/*
 * Each start queues its own delayed level failure, and a revive stops all those still waiting, so
 * none of them can end the second attempt.
 */
#include "gameplay/track/Finisher.h"

#include "gameplay/GameManager.h"

namespace Kestro {

void Finisher::StartFinisher() {
    StartRoutine(FailLater());
}

void Finisher::OnCreate() {
    m_onRevive = GameManager::onRevive.In(world()).Add([self = Engine::Ref<Finisher>(this)] {
        if (self) self->StopAllRoutines();
    });
}

Engine::Routine Finisher::FailLater() {
    co_await Engine::WaitForSeconds(kFailDelay);
    if (GameManager* manager = GameManager::Instance()) manager->LevelFailed();
}

} // namespace Kestro
