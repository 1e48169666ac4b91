#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/AUIPopup.h"

#include <vector>

namespace Engine {
class GameObject;
class Image;
class ParticleSystem;
class RatingPromptAlert;
enum class RatingAnswer;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

// The store-rating prompt's display in two steps: does the player like the game, then will they rate it.
// Each answer goes to the prompt and closes the popup.
class RatingPopup : public Kestro::UI::AUIPopup {
public:
    static constexpr float kStarStagger = 0.05f;
    static constexpr float kStarShrinkSeconds = 0.1f;
    static constexpr float kStarGrowSeconds = 1.5f;
    static constexpr float kStarElasticAmplitude = 1.3f;
    static constexpr float kStarsPause = 1;

    // Authored.
    Engine::Ref<Engine::GameObject> m_likeLayout;
    Engine::Ref<Kestro::UI::PushButton> m_yesLikeButton;
    Engine::Ref<Kestro::UI::PushButton> m_noLikeButton;
    Engine::Ref<Engine::ParticleSystem> m_likeParticles;
    Engine::Ref<Engine::GameObject> m_topLayout;
    Engine::Ref<Engine::GameObject> m_rateLayout;
    Engine::Ref<Kestro::UI::PushButton> m_yesRateButton;
    Engine::Ref<Kestro::UI::PushButton> m_noRateButton;
    // The prompt's display binding: where the answers go.
    Engine::Ref<Engine::RatingPromptAlert> m_alert;

    // The back command while the popup is shown: a refusal on the first step, a postponement on the second.
    void OnBackAction();
    bool onRateStep() const;
    Engine::Tween starAnimation() const { return m_tweens.Get("stars"); }
    // Its next showing takes over a screen another popup keeps dimmed: its own dim is there at once.
    void OpenOverTheDim() { m_opensOverTheDim = true; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;

private:
    void OpenRatePanel();
    void YesRateButtonPressed();
    bool TakesAnswer() const;
    void Answer(Engine::RatingAnswer answer);
    void StopStars();
    bool IsFrontPopup() const;

    std::vector<Engine::Ref<Engine::Image>> m_stars;
    bool m_opensOverTheDim = false;
};

} // namespace Kestro::Scene::MainScene::UI
