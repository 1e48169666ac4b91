#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Image;
class Text;
} // namespace Engine

namespace Kestro {

// The HUD's power gauge: while the slingshot is pulled it shows the pull as a percentage and as the
// height of a bar. Each start of play (and a revive's second launch) brings it in at 0 %; the launch fades
// it out, so it neither shows the last level's pull nor stays over the drive.
class PowerJaugeContainer : public Engine::Component {
public:
    static constexpr float kFullHeight = 300;
    static constexpr float kFadeSeconds = 0.5f;

    Engine::Ref<Engine::CanvasGroup> m_group;
    Engine::Ref<Engine::Text> m_percentText;
    Engine::Ref<Engine::Image> m_gaugeImage;

    // "37%" for 0.37; halves go to the even neighbour.
    static std::string PercentText(float ratio);

    void ShowPower(float ratio);
    void FadeIn();
    void FadeOut();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FadeTo(float alpha);

    Engine::Subscription m_onDrag, m_onLevelStart, m_onRevive, m_onShot;
};

} // namespace Kestro
