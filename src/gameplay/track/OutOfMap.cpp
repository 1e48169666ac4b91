/*
 * Entry of a "Player" collider slows the car and starts a delayed level failure, which a revive
 * cancels through the subscription made in OnCreate.
 */
#include "gameplay/track/OutOfMap.h"

#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace Kestro {

void OutOfMap::OnTriggerEnter(Engine::Collider& other) {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameState() == GameState::EndGame || !other.gameObject().CompareTag("Player"))
        return;
    if (Level* level = manager->level()) {
        // CarController divides the body's speed by this factor, so 3 turns a speed of 9 into 3.
        if (CarController* car = level->car()) car->velocityFactor = kSlowFactor;
        if (manager->gameState() == GameState::InGame) level->NoteCarLeftTheMap();
    }
    StartRoutine(FailLater());
}

void OutOfMap::OnCreate() {
    // The callback holds a Ref and tests it, so a revive after this component is gone does
    // nothing.
    m_onRevive = GameManager::onRevive.In(world()).Add([self = Engine::Ref<OutOfMap>(this)] {
        if (self) self->StopAllRoutines();
    });
}

Engine::Routine OutOfMap::FailLater() {
    co_await Engine::WaitForSeconds(kFailDelay);
    if (GameManager* manager = GameManager::Instance()) manager->LevelFailed();
}

} // namespace Kestro
