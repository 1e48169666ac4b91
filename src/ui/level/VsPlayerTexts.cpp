/*
 * Fills the texts at the start of a duel and plays the effects of a new score for the versus
 * widgets. It keeps no state: the caller holds the texts and the TweenSet, and a missing text,
 * burst or streak is skipped.
 */
#include "ui/level/VsPlayerTexts.h"

#include "gameplay/duel/Duel.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/UnicodeText.h"
#include "ui/level/NicknameGenerator.h"

#include <algorithm>

namespace Kestro::Scene::MainScene::UI::VsPlayerTexts {

namespace {
void Write(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* label = text.get()) label->setText(value);
}
} // namespace

std::string RankText(std::int64_t rank) {
    return "Rank " + std::to_string(rank);
}

void ShowStart(const VsTextPair& names, const VsTextPair& ranks, const VsTextPair& scores,
               const std::string& playerName, int levelProgression) {
    Write(names[0], playerName);
    Write(ranks[0], RankText(DuelRules::PlayerRank(levelProgression)));
    if (const Duel* duel = Duel::Instance(); duel && duel->hasOpponent()) {
        Write(names[1], duel->opponent().name);
        Write(ranks[1], RankText(duel->opponent().rank));
    } else {
        // Name and rank are drawn anew on each call, so without a duel two widgets started one
        // after the other can name different opponents.
        Write(names[1], Engine::Utf8::ToUpper(NicknameGenerator::GetRandomNickname()));
        const int draw =
            Engine::Random::Range(-DuelRules::kOpponentRankBelow, DuelRules::kOpponentRankAbove + 1);
        Write(ranks[1], RankText(DuelRules::OpponentRank(levelProgression, draw)));
    }
    Write(scores[0], "0");
    Write(scores[1], "0");
}

void ShowScore(const ScoreSide& side, int sideIndex, int score, Kestro::UI::TweenSet& tweens) {
    if (Engine::Text* text = side.text.get()) {
        text->setText(std::to_string(score));
        // The key carries the side, so a score for one leaves the other's bounce running. The
        // scale goes back to 1 because a killed punch can stop midway, and the next would then
        // bounce around the wrong size.
        tweens.Kill({"scoreBounce", sideIndex});
        text->transform().setLocalScale(Engine::Vector3(1));
        tweens.Play({"scoreBounce", sideIndex},
                    Engine::Tweens::PunchScale(text->transform(), Engine::Vector3(kScorePunch),
                                               kScorePunchSeconds, 3, 0.3f));
    }
    if (Engine::ParticleSystem* burst = side.burst.get()) burst->Restart();
    if (Engine::RectTransform* streak = side.streak.get()) {
        tweens.Kill({"streak", sideIndex});
        // Back to the start x, so a score that comes during a sweep runs the full way again; y
        // stays as it is.
        streak->setAnchoredPosition({side.streakRange.x, streak->anchoredPosition().y});
        tweens.Play({"streak", sideIndex},
                    Engine::Tweens::AnchorPosX(*streak, side.streakRange.y, kStreakSeconds)
                        .SetEase(Engine::Ease::Linear));
    }
}

} // namespace Kestro::Scene::MainScene::UI::VsPlayerTexts
