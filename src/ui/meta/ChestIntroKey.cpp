/*
 * Pops a key picture and its backing up from nothing over one second while particles play, with
 * ResetAll putting them back to the hidden start.
 */
#include "ui/meta/ChestIntroKey.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::Scene::MainScene::UI {

void ChestIntroKey::ResetAll() {
    // Killed before the scales are zeroed, so a running tween cannot make the pictures grow again.
    m_keyTween.Kill();
    m_backTween.Kill();
    gameObject().SetActive(false);
    if (m_keyImg) m_keyImg->setLocalScale(Engine::Vector3(0));
    if (m_backKeyImg) m_backKeyImg->setLocalScale(Engine::Vector3(0));
    if (m_showPS) m_showPS->Stop();
}

void ChestIntroKey::Show() {
    gameObject().SetActive(true);
    m_keyTween.Kill();
    m_backTween.Kill();
    if (m_keyImg) m_keyTween = Engine::Tweens::Scale(*m_keyImg, 1.f, kShowSeconds).SetEase(m_keyCurve);
    if (m_backKeyImg)
        m_backTween = Engine::Tweens::Scale(*m_backKeyImg, 1.f, kShowSeconds).SetEase(Engine::Ease::OutBack);
    if (m_showPS) m_showPS->Play();
}

} // namespace Kestro::Scene::MainScene::UI
