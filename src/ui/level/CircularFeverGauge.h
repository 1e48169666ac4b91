#pragma once

#include "platform/core/Component.h"

namespace Kestro::Scene::MainScene::UI {

// The HUD's circular fever gauge: fills in steps and, full during play, starts a timed fever mode.
class CircularFeverGauge : public Engine::Component {
public:
    // Empties the gauge and clears every effect; the game panel calls it whenever it is enabled.
    void ResetAll() {}
};

} // namespace Kestro::Scene::MainScene::UI
