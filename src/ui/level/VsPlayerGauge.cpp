/*
 * Keeps both sides' scores and the player's target bar width, and leaves the texts and effects to
 * VsPlayerTexts. Init puts the bar at the even width at once; UpdateValues then tweens it to the
 * new share. m_gaugeSizeDelta holds the width being headed for, which the bar itself reaches after
 * kGaugeSeconds.
 */
#include "ui/level/VsPlayerGauge.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

#include <algorithm>
#include <cmath>

namespace Kestro::Scene::MainScene::UI {

void VsPlayerGauge::OnCreate() {
    if (Engine::RectTransform* bar = m_playerGaugeRctTfm.get()) m_gaugeSizeDelta = bar->sizeDelta();
}

void VsPlayerGauge::Init(const std::string& p_playerName) {
    // A bar tween still running from the last duel would overwrite the width set below.
    m_tweens.Kill("gauge");
    m_gaugeSizeDelta.x = kEvenWidth;
    if (Engine::RectTransform* bar = m_playerGaugeRctTfm.get())
        bar->setSizeDelta({kEvenWidth, bar->sizeDelta().y});
    VsPlayerTexts::ShowStart(m_playerNameTextArray, m_playerRankTextArray, m_scoreTextArray, p_playerName,
                             ApplicationManager::datas().levelProgression());
    m_scores = {0, 0};
}

void VsPlayerGauge::UpdateValues(int p_index, int p_score, float p_playerValue, float p_maxValue) {
    if (p_index != 0 && p_index != 1) return;
    const auto i = static_cast<std::size_t>(p_index);
    m_scores[i] = p_score;
    VsPlayerTexts::ShowScore(
        {m_scoreTextArray[i], m_scoreBurstPSArray[i], m_gradientFXRctTfmArray[i], m_gradientFXPosArray[i]},
        p_index, p_score, m_tweens);
    // No total yet means an even duel; the player's part never leaves the bar.
    const float share = p_maxValue > 0 ? p_playerValue / p_maxValue : kEvenWidth / kFullWidth;
    // 30 of 120 gives a quarter, so width 25; 150 of 120 is held to 100. A share that is not
    // finite falls back to the even 50, as clamp would let a NaN through.
    m_gaugeSizeDelta.x = std::isfinite(share) ? std::clamp(share, 0.f, 1.f) * kFullWidth : kEvenWidth;
    m_tweens.Kill("gauge");
    if (Engine::RectTransform* bar = m_playerGaugeRctTfm.get())
        m_tweens.Play("gauge",
                      Engine::Tweens::SizeDelta(*bar, {m_gaugeSizeDelta.x, bar->sizeDelta().y}, kGaugeSeconds)
                          .SetEase(Engine::Ease::OutQuad));
}

} // namespace Kestro::Scene::MainScene::UI
