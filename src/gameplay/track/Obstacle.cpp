/*
 * Answers the car's touch by taking speed from it and adding each obstacle's own show.
 * OnTriggerEnter filters by layer, lets the car's shield swallow the hit, then calls the virtual
 * ActivateCollisionEffect, whose overrides here run the base speed cut and add a burst, a spin, a
 * shrink or loose physics.
 */
#include "gameplay/track/Obstacle.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameLayers.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro {

using Engine::Vector3;

namespace {
constexpr float kHalfTurnSeconds = 0.3f;
constexpr float kSnowmanShrinkSeconds = 0.15f;
constexpr float kSnowmanRemoveDelay = 0.1f;

Engine::Transform* LevelTransform() {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->level() : nullptr;
    return level ? &level->transform() : nullptr;
}
} // namespace

void Obstacle::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().layer() != Layers::Player) return;
    CarController* car = other.gameObject().GetComponent<CarController>();
    // AbsorbHit spends a shield hit, so it is asked once per touch and before any effect; an
    // absorbed hit leaves the obstacle unchanged and sends no event.
    if (car && car->AbsorbHit()) return;
    // The car may be null here: the speed cut and spin are then skipped, but a snowman still
    // bursts and a penguin still comes loose.
    ActivateCollisionEffect(car);
    if (car) onCarHit.In(world()).Invoke();
}

void Obstacle::ActivateCollisionEffect(CarController* controller) {
    if (!controller) return;
    // 30 percent keeps 0.7. The wheel speed is cut along with the body's velocity because a
    // driving car rebuilds its velocity from m_maxAcceration, which would undo a cut to the body
    // alone.
    const float keep = 1.f - m_percentageOfSpeedToRemoveFromCar / 100.f;
    controller->m_maxAcceration *= keep;
    if (Engine::RigidBody* body = controller->m_rb.get()) body->setVelocity(body->velocity() * keep);
}

void Obstacle::SpawnIceExplosion() {
    if (!ApplicationManager::isInitialized()) return;
    const Engine::Prefab& burst = ApplicationManager::assets().iceExplosion;
    if (!burst) return;
    Engine::GameObject& object = Engine::Instantiate(burst, LevelTransform());
    object.transform().setPosition(transform().position());
}

void Obstacle::SpinCar(CarController& controller, int loops) {
    // Incremental loops add up, each starting where the last ended: 5 loops turn the car by 900
    // degrees.
    Engine::Tweens::Rotate(controller.transform(), Vector3(0, 180, 0), kHalfTurnSeconds)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(loops, Engine::LoopType::Incremental);
}

void Igloo::ActivateCollisionEffect(CarController* controller) {
    Obstacle::ActivateCollisionEffect(controller);
    SpawnIceExplosion();
    if (controller) SpinCar(*controller, -1);
}

void Snowman::ActivateCollisionEffect(CarController* controller) {
    Obstacle::ActivateCollisionEffect(controller);
    SpawnIceExplosion();
    Engine::Tweens::Scale(transform(), Vector3(0), kSnowmanShrinkSeconds)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([ref = Engine::Ref<Snowman>(this)] {
            if (ref) Engine::Destroy(&ref->gameObject(), kSnowmanRemoveDelay);
        });
    if (controller) SpinCar(*controller, Engine::Random::Range(4, 8));
}

void Penguin::ActivateCollisionEffect(CarController* controller) {
    if (Engine::RigidBody* body = m_rb.get()) {
        // Gravity and a solid collider let the car push the penguin away instead of passing
        // through it.
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
    if (Engine::Collider* collider = m_collider.get()) collider->setIsTrigger(false);
    Obstacle::ActivateCollisionEffect(controller);
}

} // namespace Kestro
