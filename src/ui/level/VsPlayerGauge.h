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

// The versus gauge: the two names, ranks and scores over a bar whose player's part grows with the
// player's share. Index 0 is the player, 1 the opponent.
class VsPlayerGauge : public Engine::Component {
public:
    // The player's part of the bar is this wide at the start of a duel, out of kFullWidth.
    static constexpr float kEvenWidth = 50;
    static constexpr float kFullWidth = 100;
    static constexpr float kGaugeSeconds = 1;

    // Authored.
    VsTextPair m_playerNameTextArray;
    VsTextPair m_playerRankTextArray;
    VsTextPair m_scoreTextArray;
    std::array<Engine::Ref<Engine::ParticleSystem>, 2> m_scoreBurstPSArray;
    std::array<Engine::Ref<Engine::RectTransform>, 2> m_gradientFXRctTfmArray;
    std::array<Engine::Vector2, 2> m_gradientFXPosArray{};
    Engine::Ref<Engine::RectTransform> m_playerGaugeRctTfm;

    // Called by the game panel's show with the saved player name.
    void Init(const std::string& p_playerName);
    // One side's new score and the player's share of p_maxValue; an index other than 0 or 1 is ignored.
    void UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue);
    int score(int p_index) const { return m_scores.at(static_cast<std::size_t>(p_index)); }
    Engine::Vector2 gaugeSizeDelta() const { return m_gaugeSizeDelta; }

    void OnCreate() override;

private:
    std::array<int, 2> m_scores{};
    Engine::Vector2 m_gaugeSizeDelta{kEvenWidth, 0};
    Kestro::UI::TweenSet m_tweens;
};

} // namespace Kestro::Scene::MainScene::UI
