#include "gameplay/track/Snowdrift.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro {

namespace {
constexpr float kFlattenSeconds = 0.25f;
}

void Snowdrift::ActivateCollisionEffect(CarController* controller) {
    // Once ploughed through it is only loose snow: a second pass costs nothing.
    if (m_ploughed) return;
    m_ploughed = true;
    Obstacle::ActivateCollisionEffect(controller);
    SpawnIceExplosion();
    Engine::Vector3 scale = transform().localScale();
    scale.y *= m_flattenedHeight;
    scale.x *= 1.15f;
    Engine::Tweens::Scale(transform(), scale, kFlattenSeconds).SetEase(Engine::Ease::OutQuad);
}

} // namespace Kestro
