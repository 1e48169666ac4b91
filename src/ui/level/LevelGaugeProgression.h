#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kestro::Scene::MainScene::UI {

// The HUD's progress bar towards the goal, with a text at each end.
class LevelGaugeProgression : public Engine::Component {
public:
    // Authored.
    std::array<Engine::Ref<Engine::Text>, 2> m_levelTextArray;
    Engine::Ref<Engine::Image> m_gaugeImg;

    void SetTexts(const std::string& p_text0, const std::string& p_text1);
    void UpdateGauge(float p_fillAmount);
};

} // namespace Kestro::Scene::MainScene::UI
