#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/framework/TweenSet.h"
#include "ui/level/VsPlayerTexts.h"

#include <array>
#include <string>

namespace Engine {
class ParticleSystem;
class RectTransform;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// The versus banner: the player's name and rank against a made-up opponent's. Its two halves slide in
// from their hidden places each time the game panel shows. Index 0 is the player, 1 the opponent.
class VsPlayerInfo : public Engine::Component {
public:
    static constexpr float kSlideDelay = 0.3f;
    static constexpr float kSlideSeconds = 0.6f;

    // Authored.
    VsTextPair m_playerNameTextArray;
    VsTextPair m_playerRankTextArray;
    VsTextPair m_scoreTextArray;
    std::array<Engine::Ref<Engine::ParticleSystem>, 2> m_scoreBurstPSArray;
    std::array<Engine::Ref<Engine::RectTransform>, 2> m_playerInfoRectTfmArray;
    // For each half: x its hidden anchored x, y its shown anchored x.
    std::array<Engine::Vector2, 2> m_playerInfoPosArray{};
    std::array<Engine::Ref<Engine::RectTransform>, 2> m_gradientFXRctTfmArray;
    // For each streak: x its start anchored x, y its end anchored x.
    std::array<Engine::Vector2, 2> m_gradientFXPosArray{};

    // Called by the game panel's show with the saved player name.
    void Init(const std::string& p_playerName);
    // One side's new score; an index other than 0 or 1 is ignored.
    void UpdateValues(int p_index, int p_score);
    int score(int p_index) const { return m_scores.at(static_cast<std::size_t>(p_index)); }

private:
    Engine::Routine SlideInCR();

    std::array<int, 2> m_scores{};
    Kestro::UI::TweenSet m_tweens;
    Engine::RoutineHandle m_slideRoutine;
};

} // namespace Kestro::Scene::MainScene::UI
