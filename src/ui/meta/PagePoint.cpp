#include "ui/meta/PagePoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro::Scene::MainScene::UI {

void PagePoint::SetIsCurrent(bool current) {
    m_isCurrent = current;
    // Killed rather than paused: a paused tween would stay alive for as long as the point does.
    m_tweens.Kill("dot");
    if (!m_inner) return;
    const float scale = current ? 1.f : 0.f;
    if (gameObject().activeInHierarchy())
        m_tweens.Play("dot", Engine::Tweens::Scale(*m_inner, scale, kTweenSeconds));
    else
        m_inner->setLocalScale(Engine::Vector3(scale));
}

} // namespace Kestro::Scene::MainScene::UI
