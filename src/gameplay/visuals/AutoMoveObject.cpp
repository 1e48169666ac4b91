/*
 * Repeats a one-way move by letting each tween's completion start the next one.
 */
#include "gameplay/visuals/AutoMoveObject.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace Kestro {

void AutoMoveObject::OnEnable() {
    m_currentPause = m_delay;
    StartMove();
}

void AutoMoveObject::OnDisable() {
    // Only paused here, as OnEnable kills this tween and starts again from the first pose.
    m_tween.Pause();
}

void AutoMoveObject::OnDestroy() {
    m_tween.Kill();
}

void AutoMoveObject::StartMove() {
    m_tween.Pause();
    m_tween.Kill();
    Engine::GameObject* target = m_target.get();
    if (!target || m_localPoses.size() < 2) return;
    // The target jumps back at once and waits out the delay at the first pose.
    target->transform().setLocalPosition(m_localPoses[0]);
    const Engine::Ref<AutoMoveObject> self = this;
    m_tween = Engine::Tweens::LocalMove(target->transform(), m_localPoses[1], m_duration)
                  .SetEase(m_ease)
                  .SetDelay(m_currentPause)
                  .OnComplete([self] {
                      if (AutoMoveObject* live = self.get()) live->StartMove();
                  });
    m_currentPause = m_pause;
}

} // namespace Kestro
