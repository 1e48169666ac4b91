#include "ui/level/HUDKey.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::Scene::MainScene::UI {

void HUDKey::SetVisible(bool p_visible, bool p_instant) {
    Engine::RectTransform* key = m_keyImg.get();
    if (!key) return;
    // A new state replaces the one on its way, so a key shown at once is not shrunk by an older hide.
    m_scaleTween.Kill();
    const float scale = p_visible ? 1.f : 0.f;
    if (p_instant) {
        key->setLocalScale(Engine::Vector3(scale));
        return;
    }
    m_scaleTween = Engine::Tweens::Scale(*key, scale, kScaleSeconds);
    if (!p_visible) {
        m_scaleTween.SetEase(Engine::Ease::Linear);
        return;
    }
    if (Engine::ParticleSystem* particles = m_showPS.get()) particles->Play();
    m_scaleTween.SetEase(m_keyCurve);
}

void HUDKey::ResetAll() {
    m_scaleTween.Kill();
    if (Engine::RectTransform* key = m_keyImg.get()) key->setLocalScale(Engine::Vector3(0));
    if (Engine::ParticleSystem* particles = m_showPS.get()) particles->Stop();
}

} // namespace Kestro::Scene::MainScene::UI
