#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Kestro::Scene::MainScene::UI {

// The versus gauge: the player's share of the bar against the opponent's.
class VsPlayerGauge : public Engine::Component {
public:
    // Called by the game panel's show with the saved player name.
    void Init(const std::string& p_playerName) { (void)p_playerName; }
};

} // namespace Kestro::Scene::MainScene::UI
