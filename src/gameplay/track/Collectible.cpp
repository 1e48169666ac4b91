#include "gameplay/track/Collectible.h"

#include "gameplay/effects/FXManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Drawable.h"
#include "platform/services/Haptics.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro {

void Collectible::OnTriggerEnter(Engine::Collider& other) {
    if (m_collected || !other.gameObject().CompareTag("Player")) return;
    m_collected = true;
    PickupReaction();
    DelayInvokeCollectedAction(kReportDelay);
}

void Collectible::PickupReaction() {
    // Through the feedback manager, so the player's vibration setting is honoured.
    if (FXManager* feedback = FXManager::Instance())
        feedback->LaunchVibration(Engine::HapticType::LightImpact);
    else
        Engine::Haptics::Play(Engine::HapticType::LightImpact);
    PlayCollisionBurst();
    Engine::Tweens::Scale(transform(), Engine::Vector3(0), kShrinkSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([ref = Engine::Ref<Collectible>(this)] {
            if (ref) ref->FinishShrink();
        });
}

void Collectible::PlayCollisionBurst() {
    if (Engine::ParticleSystem* loop = m_loopPS.get()) loop->Stop();
    Engine::ParticleSystem* burst = m_collisionPS.get();
    if (!burst) return;
    // Left with the level, so the shrinking pickup neither squashes nor takes the burst with it.
    burst->transform().SetParent(transform().parent());
    burst->Play();
    Engine::Destroy(&burst->gameObject(), kBurstLifetime);
}

void Collectible::FinishShrink() {
    if (Engine::Drawable* renderer = m_renderer.get()) renderer->setEnabled(false);
    m_shrunk = true;
    // The report must not be lost when time runs fast: the pickup waits for it before going.
    if (m_reported) Engine::Destroy(&gameObject());
}

void Collectible::DelayInvokeCollectedAction(float delay) {
    StartRoutine(ReportLater(delay));
}

Engine::Routine Collectible::ReportLater(float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    m_reported = true;
    InvokeCollectedAction();
    if (m_shrunk) Engine::Destroy(&gameObject());
}

} // namespace Kestro
