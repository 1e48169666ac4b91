#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <optional>

namespace Engine {
class RectTransform;
}

namespace Kestro {
class Level;
}

namespace Kestro::UI {
class MoveAndFadeRect;
}

namespace Kestro::Scene::MainScene::UI {

// Teaches by doing, once. On the first level a finger shows the pull from the car towards the screen's
// edge as soon as play starts. On the first level that needs a slide (something on the car's line, or a
// bend) time slows to a quarter before the car gets there and a finger shows the slide, until the player
// slides. The save's `haveCompleteTutorial` then holds it taught for good; runs of the bot skip it
// unless the bot plays as a newcomer.
class TutorialHints : public Engine::Component {
public:
    static constexpr float kSlowTimeScale = 0.25f;
    // Real seconds before the car reaches the place to steer at which the slide is shown.
    static constexpr float kWarnSeconds = 1.2f;
    static constexpr float kFingerCycleSeconds = 1.2f;
    // Half the width of the line the car sweeps: its own half width and an obstacle's reach.
    static constexpr float kLineHalfWidth = 2.6f;

    // Authored.
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_pullHint;
    Engine::Ref<Engine::RectTransform> m_pullFinger;
    Engine::Vector2 m_pullTravel{0, -260};
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_slideHint;
    Engine::Ref<Engine::RectTransform> m_slideFinger;
    Engine::Vector2 m_slideTravel{240, 0};
    // The HUD's own hint, kept out of the way while a lesson shows the same thing.
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_idleHint;

    enum class Step { Off, Pull, Drive, Slide };
    Step step() const { return m_step; }
    // How far along the track the loaded level first asks for a slide; none when a straight shot is clear.
    static std::optional<float> FirstPlaceToSteer(const Level& level);

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool AlreadyTaught() const;
    void OnLevelStart();
    void OnShot();
    void WatchTheDrive();
    void ShowSlide();
    void EndLesson(bool taught);
    void AnimateFingers();
    void Show(Kestro::UI::MoveAndFadeRect* hint, bool visible, bool instant = false);

    Step m_step = Step::Off;
    std::optional<float> m_steerAt;
    float m_scaleToRestore = 1;
    bool m_slowed = false;
    Engine::Vector2 m_pullFingerRest{0};
    Engine::Vector2 m_slideFingerRest{0};
    Engine::Subscription m_onLevelStart, m_onShot, m_onLevelEnd, m_onSlide;
};

} // namespace Kestro::Scene::MainScene::UI
