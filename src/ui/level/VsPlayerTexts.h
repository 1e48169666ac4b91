#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/framework/TweenSet.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class ParticleSystem;
class RectTransform;
class Text;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// Two of a versus widget's texts: index 0 the player's, 1 the opponent's.
using VsTextPair = std::array<Engine::Ref<Engine::Text>, 2>;

// The start of a duel, shared by the versus widgets: the two names, ranks and scores.
namespace VsPlayerTexts {

std::string RankText(std::int64_t rank);

// Names the player against the level's duel opponent (without a duel, a random nickname in capitals of a
// close rank), both scores at "0".
void ShowStart(const VsTextPair& names, const VsTextPair& ranks, const VsTextPair& scores,
               const std::string& playerName, int levelProgression);

// One side's new score: its text bounces, its burst plays and its streak sweeps across.
struct ScoreSide {
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::ParticleSystem> burst;
    Engine::Ref<Engine::RectTransform> streak;
    Engine::Vector2 streakRange{0, 0}; // x: start anchored x, y: end anchored x
};
inline constexpr float kScorePunch = 0.3f;
inline constexpr float kScorePunchSeconds = 0.5f;
inline constexpr float kStreakSeconds = 0.6f;
// The side's tweens are kept in `tweens` under the side's index.
void ShowScore(const ScoreSide& side, int sideIndex, int score, Kestro::UI::TweenSet& tweens);

} // namespace VsPlayerTexts

} // namespace Kestro::Scene::MainScene::UI
