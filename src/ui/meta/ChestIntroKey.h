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

// One key of the chest room's opening: it pops in over a glow as the room hands the keys over.
class ChestIntroKey : public Engine::Component {
public:
    static constexpr float kShowSeconds = 1.0f;

    // Authored.
    Engine::Ref<Engine::RectTransform> m_keyImg;
    Engine::Ref<Engine::RectTransform> m_backKeyImg;
    Engine::Ref<Engine::ParticleSystem> m_showPS;
    Engine::AnimationCurve m_keyCurve;

    // Out of sight: inactive, both pictures scaled to nothing, particles stopped.
    void ResetAll();
    void Show();

private:
    Engine::Tween m_keyTween;
    Engine::Tween m_backTween;
};

} // namespace Kestro::Scene::MainScene::UI
