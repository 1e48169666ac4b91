#include "ui/framework/MoveAndFadeRect.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Kestro::UI {

const std::array<Engine::Vector2, 2>& MoveAndFadeRect::PosesArray() {
    if (!m_posesArray) {
        const Engine::Vector2 shown = m_rectTfm ? m_rectTfm->anchoredPosition() : Engine::Vector2(0, 0);
        m_posesArray = std::array<Engine::Vector2, 2>{shown + m_HideOffset, shown};
    }
    return *m_posesArray;
}

void MoveAndFadeRect::SetVisible(bool visible, bool instant) {
    m_isVisible = visible;
    m_fadeTween.Pause();
    m_fadeTween.Kill();
    if (UseMoveTween()) {
        m_moveTween.Pause();
        m_moveTween.Kill();
    }
    const float alpha = visible ? 1.f : 0.f;
    const bool move = UseMoveTween() && m_rectTfm;
    const Engine::Vector2 position = move ? PosesArray()[visible ? 1 : 0] : Engine::Vector2(0, 0);
    if (instant) {
        if (UseFadeTween()) m_canvasGroup->setAlpha(alpha);
        if (move) m_rectTfm->setAnchoredPosition(position);
        return;
    }
    if (UseFadeTween()) Fade(alpha);
    if (move) Move(position);
}

void MoveAndFadeRect::Fade(float alpha) {
    Engine::Ref<Engine::CanvasGroup> group = m_canvasGroup;
    m_fadeTween = Engine::Tweens::To([group] { return group ? group->alpha() : 0.f; },
                                     [group](float value) {
                                         if (group) group->setAlpha(value);
                                     },
                                     alpha, m_duration)
                      .SetEase(Engine::Ease::Linear)
                      .SetTarget(*this)
                      .OnComplete([this] { onTweenFinishAction.Invoke(); });
}

void MoveAndFadeRect::Move(Engine::Vector2 position) {
    Engine::Ref<Engine::RectTransform> rect = m_rectTfm;
    m_moveTween =
        Engine::Tweens::To([rect] { return rect ? rect->anchoredPosition() : Engine::Vector2(0, 0); },
                           [rect](Engine::Vector2 value) {
                               if (rect) rect->setAnchoredPosition(value);
                           },
                           position, m_duration)
            .SetEase(m_easeType)
            .SetTarget(*this);
}

} // namespace Kestro::UI
