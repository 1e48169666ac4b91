#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "ui/framework/TweenSet.h"

#include <array>
#include <optional>

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Kestro::UI {

// One container of a panel that slides and fades between a shown and a hidden state.
class MoveAndFadeRect : public Engine::Component {
public:
    Engine::Event<> onTweenFinishAction;

    // Authored.
    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    Engine::Ref<Engine::RectTransform> m_rectTfm;
    Engine::Vector2 m_HideOffset{0, 0};
    Engine::Ease m_easeType = Engine::Ease::OutQuad;
    float m_duration = 0.5f;

    // Index 0 the hidden position, index 1 the shown one; captured on first read.
    const std::array<Engine::Vector2, 2>& PosesArray();
    bool IsVisible() const { return m_isVisible; }
    bool UseMoveTween() const { return m_HideOffset != Engine::Vector2(0, 0); }
    bool UseFadeTween() const { return static_cast<bool>(m_canvasGroup); }

    void SetVisible(bool visible, bool instant);
    // Visible for 1, hidden for any other index.
    void SetVisible(int posIndex, bool instant) { SetVisible(posIndex == 1, instant); }

private:
    void RefuseTouchesUnlessVisible(bool visible);
    void Fade(float alpha);
    void Move(Engine::Vector2 position);

    TweenSet m_tweens;
    std::optional<std::array<Engine::Vector2, 2>> m_posesArray;
    bool m_isVisible = false;
};

} // namespace Kestro::UI
