/*
 * Passes the two end texts and the fill amount straight to their widgets, skipping a widget that
 * is not set; the fill amount is handed on here without clamping.
 */
#include "ui/level/LevelGaugeProgression.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestro::Scene::MainScene::UI {

void LevelGaugeProgression::SetTexts(const std::string& p_text0, const std::string& p_text1) {
    if (Engine::Text* text = m_levelTextArray[0].get()) text->setText(p_text0);
    if (Engine::Text* text = m_levelTextArray[1].get()) text->setText(p_text1);
}

void LevelGaugeProgression::UpdateGauge(float p_fillAmount) {
    if (Engine::Image* gauge = m_gaugeImg.get()) gauge->setFillAmount(p_fillAmount);
}

} // namespace Kestro::Scene::MainScene::UI
