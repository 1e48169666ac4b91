/*
 * Sets up the versus banner and slides its halves in. Init puts both halves at their hidden x,
 * fills the texts, zeroes the scores and starts SlideInCR, which waits and then tweens the halves
 * to their shown x together. UpdateValues stores a side's score and passes its widgets to
 * VsPlayerTexts.
 */
#include "ui/level/VsPlayerInfo.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Kestro::Scene::MainScene::UI {

void VsPlayerInfo::Init(const std::string& p_playerName) {
    // Both the waiting routine and the tweens it may have started must go: either could move a
    // half on its own after the reset.
    StopRoutine(m_slideRoutine);
    for (std::size_t i = 0; i < 2; ++i) {
        m_tweens.Kill({"slide", static_cast<int>(i)});
        if (Engine::RectTransform* half = m_playerInfoRectTfmArray[i].get())
            half->setAnchoredPosition({m_playerInfoPosArray[i].x, half->anchoredPosition().y});
    }
    VsPlayerTexts::ShowStart(m_playerNameTextArray, m_playerRankTextArray, m_scoreTextArray, p_playerName,
                             ApplicationManager::datas().levelProgression());
    m_scores = {0, 0};
    m_slideRoutine = StartRoutine(SlideInCR());
}

Engine::Routine VsPlayerInfo::SlideInCR() {
    co_await Engine::WaitForSeconds(kSlideDelay);
    for (std::size_t i = 0; i < 2; ++i)
        if (Engine::RectTransform* half = m_playerInfoRectTfmArray[i].get())
            m_tweens.Play({"slide", static_cast<int>(i)},
                          Engine::Tweens::AnchorPosX(*half, m_playerInfoPosArray[i].y, kSlideSeconds)
                              .SetEase(Engine::Ease::OutQuad));
}

void VsPlayerInfo::UpdateValues(int p_index, int p_score) {
    if (p_index != 0 && p_index != 1) return;
    const auto i = static_cast<std::size_t>(p_index);
    m_scores[i] = p_score;
    VsPlayerTexts::ShowScore(
        {m_scoreTextArray[i], m_scoreBurstPSArray[i], m_gradientFXRctTfmArray[i], m_gradientFXPosArray[i]},
        p_index, p_score, m_tweens);
}

} // namespace Kestro::Scene::MainScene::UI
