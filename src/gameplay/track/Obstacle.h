#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Collider;
class RigidBody;
} // namespace Engine

namespace Kestro {

class CarController;

// Something on the track that takes a share of the car's speed when the car's "Player" layer meets it.
class Obstacle : public Engine::Component {
public:
    // A car was hit by an obstacle of this world.
    static inline const Engine::ClassEvent<> onCarHit;

    float m_percentageOfSpeedToRemoveFromCar = 30;

    void OnTriggerEnter(Engine::Collider& other) override;
    // True while it moves by itself, so that who steers round it must look where it is now.
    virtual bool moving() const { return false; }

protected:
    // Cuts the speed of `controller`, which may be null.
    virtual void ActivateCollisionEffect(CarController* controller);
    // The burst of ice an igloo or a snowman throws up, under the current level.
    void SpawnIceExplosion();
    // Spins the car half a turn every 0.3 s; `loops` -1 spins for as long as the car lives.
    static void SpinCar(CarController& controller, int loops);
};

// Stays put; the car bounces off in a spin.
class Igloo : public Obstacle {
protected:
    void ActivateCollisionEffect(CarController* controller) override;
};

// Bursts and vanishes; the car spins 4 to 7 half turns.
class Snowman : public Obstacle {
protected:
    void ActivateCollisionEffect(CarController* controller) override;
};

// Becomes a loose body the car knocks away.
class Penguin : public Obstacle {
public:
    Engine::Ref<Engine::RigidBody> m_rb;
    Engine::Ref<Engine::Collider> m_collider;

protected:
    void ActivateCollisionEffect(CarController* controller) override;
};

} // namespace Kestro
