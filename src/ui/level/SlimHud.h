#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace Kestro::UI {
class MoveAndFadeRect;
}

namespace Kestro::Scene::MainScene::UI {

// Once the car is launched the HUD keeps to the top of the screen so the road ahead shows: the versus
// banner folds away and the key row shrinks up under the progress bar. Aiming again (a new level, a
// revive) brings both back.
class SlimHud : public Engine::Component {
public:
    static constexpr float kKeyScale = 0.6f;
    static constexpr float kFoldSeconds = 0.25f;

    // Authored.
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_versus;
    Engine::Ref<Engine::RectTransform> m_keyRow; // stretched over the screen, its pivot at the top edge
    Engine::Vector2 m_slimKeyShift{0, 0};

    bool slim() const { return m_slim; }

    void OnCreate() override;

private:
    void SetSlim(bool slim);

    bool m_slim = false;
    Engine::Subscription m_onShot, m_onLevelStart, m_onRevive;
};

} // namespace Kestro::Scene::MainScene::UI
