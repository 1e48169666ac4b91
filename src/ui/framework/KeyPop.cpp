/*
 * Scales a key picture and a glow between nothing and full size, over time or at once. SetVisible
 * and ResetAll both kill the running tweens first, so the latest call decides the final size.
 */
#include "ui/framework/KeyPop.h"

#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::UI {

void KeyPop::SetVisible(bool visible, bool instant) {
    // Hiding never switches the object off; only ResetAll does, so the shrink can play out.
    if (visible && m_offWhenReset) gameObject().SetActive(true);
    m_tweens.KillAll();
    const float scale = visible ? 1.f : 0.f;
    if (instant) {
        for (Engine::RectTransform* picture : {m_keyImg.get(), m_glowImg.get()})
            if (picture) picture->setLocalScale(Engine::Vector3(scale));
        return;
    }
    if (m_keyImg) {
        Engine::Tween key = m_tweens.Play("key", Engine::Tweens::Scale(*m_keyImg, scale, kPopSeconds));
        if (visible)
            key.SetEase(m_keyCurve);
        else
            key.SetEase(Engine::Ease::Linear);
    }
    if (m_glowImg)
        m_tweens.Play("glow", Engine::Tweens::Scale(*m_glowImg, scale, kPopSeconds)
                                  .SetEase(visible ? Engine::Ease::OutBack : Engine::Ease::Linear));
    // Reached only by an animated show: the instant path has returned by now, so it plays no
    // sparkles.
    if (visible && m_showPS) m_showPS->Play();
}

void KeyPop::ResetAll() {
    m_tweens.KillAll();
    if (m_offWhenReset) gameObject().SetActive(false);
    for (Engine::RectTransform* picture : {m_keyImg.get(), m_glowImg.get()})
        if (picture) picture->setLocalScale(Engine::Vector3(0));
    if (m_showPS) m_showPS->Stop();
}

} // namespace Kestro::UI
