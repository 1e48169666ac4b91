#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/framework/TweenSet.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// One dot of the shop's page indicator: its inner dot grows in on the current page and shrinks away
// on the others.
class PagePoint : public Engine::Component {
public:
    static constexpr float kTweenSeconds = 0.5f;

    // Authored.
    Engine::Ref<Engine::RectTransform> m_rectangle;
    Engine::Ref<Engine::Transform> m_inner;

    bool IsCurrent() const { return m_isCurrent; }
    // Tweens the inner dot when the point is shown, sets it at once when it is not.
    void SetIsCurrent(bool current);

private:
    Kestro::UI::TweenSet m_tweens;
    bool m_isCurrent = false;
};

} // namespace Kestro::Scene::MainScene::UI
