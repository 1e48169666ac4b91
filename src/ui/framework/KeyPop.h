#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "ui/framework/TweenSet.h"

namespace Engine {
class ParticleSystem;
class RectTransform;
} // namespace Engine

namespace Kestro::UI {

// A key picture that pops in along its curve (over a glow that grows behind it, with a burst of sparkles)
// and shrinks away: the keys held on the HUD and the keys the chest room hands over.
class KeyPop : public Engine::Component {
public:
    static constexpr float kPopSeconds = 1.f;

    // Authored; the glow and the sparkles may be left out.
    Engine::Ref<Engine::RectTransform> m_keyImg;
    Engine::Ref<Engine::RectTransform> m_glowImg;
    Engine::Ref<Engine::ParticleSystem> m_showPS;
    Engine::AnimationCurve m_keyCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Switched off when reset and on again when shown; otherwise the object stays on, shown or not.
    bool m_offWhenReset = false;

    // A new state replaces the one on its way, so a key shown at once is not shrunk by an older hide.
    void SetVisible(bool visible, bool instant);
    // Out of sight at once: scaled to nothing, sparkles stopped.
    void ResetAll();

private:
    TweenSet m_tweens;
};

} // namespace Kestro::UI
