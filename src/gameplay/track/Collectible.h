#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Drawable;
class ParticleSystem;
} // namespace Engine

namespace Kestro {

// A pickup on the track: the car's "Player" collider collects it once; it shrinks away and its event
// follows 0.15 s of real time later.
class Collectible : public Engine::Component {
public:
    static constexpr float kReportDelay = 0.15f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kBurstLifetime = 3.f;

    Engine::Ref<Engine::Drawable> m_renderer;
    Engine::Ref<Engine::ParticleSystem> m_loopPS;      // optional idle sparkle, stopped on pickup
    Engine::Ref<Engine::ParticleSystem> m_collisionPS; // optional burst, played on pickup
    bool m_collected = false;

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    virtual void PickupReaction();
    virtual void DelayInvokeCollectedAction(float delay);
    virtual void InvokeCollectedAction() = 0;

private:
    Engine::Routine ReportLater(float delay);
    void FinishShrink();
    void PlayCollisionBurst();
    bool m_reported = false;
    bool m_shrunk = false;
};

} // namespace Kestro
