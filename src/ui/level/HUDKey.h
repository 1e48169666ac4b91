#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"

namespace Engine {
class ParticleSystem;
class RectTransform;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// One key slot of the HUD: the key picture grows in (with a burst) when a key is held or picked up.
class HUDKey : public Engine::Component {
public:
    static constexpr float kScaleSeconds = 1.f;

    // Authored.
    Engine::Ref<Engine::RectTransform> m_keyImg;
    Engine::Ref<Engine::ParticleSystem> m_showPS;
    Engine::AnimationCurve m_keyCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

    void SetVisible(bool p_visible, bool p_instant);
    void ResetAll();

private:
    Engine::Tween m_scaleTween;
};

} // namespace Kestro::Scene::MainScene::UI
