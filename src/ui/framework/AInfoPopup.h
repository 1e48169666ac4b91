#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "ui/framework/AClosablePopup.h"

namespace Engine {
class Image;
class ParticleSystem;
class RectTransform;
} // namespace Engine

namespace Kestro::UI {

// A closable popup whose backdrop fades in while its body grows from nothing.
class AInfoPopup : public AClosablePopup {
public:
    // Authored.
    Engine::Ref<Engine::Image> m_modalImg;
    Engine::Ref<Engine::RectTransform> m_mainContainerRectTfm;
    // The body's growth; an empty curve grows with a slight overshoot.
    Engine::AnimationCurve m_showCurve;
    Engine::Ref<Engine::ParticleSystem> m_openPS;

    void OnCreate() override;
    void OnEnable() override;
    void ResetToHiddenValue() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void TweenBackdrop(float duration);
    void TweenBodyScale(float scale, float duration, bool showing);

    Engine::Color m_modalColor = Engine::Color::Clear();
};

} // namespace Kestro::UI
