/*
 * Slides and fades one container between two states. The slide is used when the hide offset is not
 * zero and the fade when there is a canvas group, so either works alone. SetVisible stops the
 * running tweens, then sets the end values or starts new tweens towards them. Only a completed
 * fade raises onTweenFinishAction.
 */
#include "ui/framework/MoveAndFadeRect.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Kestro::UI {

const std::array<Engine::Vector2, 2>& MoveAndFadeRect::PosesArray() {
    // The first read must come while the container rests at its shown place, since that position
    // is kept for good. Shown at (0, 0) with an offset of (0, -200), it hides at (0, -200).
    if (!m_posesArray) {
        const Engine::Vector2 shown = m_rectTfm ? m_rectTfm->anchoredPosition() : Engine::Vector2(0, 0);
        m_posesArray = std::array<Engine::Vector2, 2>{shown + m_HideOffset, shown};
    }
    return *m_posesArray;
}

void MoveAndFadeRect::SetVisible(bool visible, bool instant) {
    m_isVisible = visible;
    m_tweens.Kill("fade");
    if (UseMoveTween()) m_tweens.Kill("move");
    const float alpha = visible ? 1.f : 0.f;
    // Done before the fade starts, so a container on its way out already ignores taps.
    if (UseFadeTween()) RefuseTouchesUnlessVisible(visible);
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

void MoveAndFadeRect::RefuseTouchesUnlessVisible(bool visible) {
    // A faded-out container is not seen, so nothing in it may take a tap; it takes them again as it shows.
    m_canvasGroup->setBlocksRaycasts(visible);
    m_canvasGroup->setInteractable(visible);
}

void MoveAndFadeRect::Fade(float alpha) {
    if (!m_canvasGroup) return;
    m_tweens.Play("fade", Engine::Tweens::Fade(*m_canvasGroup, alpha, m_duration)
                              .SetEase(Engine::Ease::Linear)
                              .SetTarget(*this)
                              .OnComplete([this] { onTweenFinishAction.Invoke(); }));
}

void MoveAndFadeRect::Move(Engine::Vector2 position) {
    if (!m_rectTfm) return;
    m_tweens.Play(
        "move",
        Engine::Tweens::AnchorPos(*m_rectTfm, position, m_duration).SetEase(m_easeType).SetTarget(*this));
}

} // namespace Kestro::UI
