#include "gameplay/track/Collectible.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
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
    Engine::Haptics::Play(Engine::HapticType::LightImpact);
    Engine::Tweens::Scale(transform(), Engine::Vector3(0), kShrinkSeconds)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([ref = Engine::Ref<Collectible>(this)] {
            if (ref) ref->FinishShrink();
        });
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
