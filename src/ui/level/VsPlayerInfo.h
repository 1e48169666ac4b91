#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Kestro::Scene::MainScene::UI {

// The versus banner: the player's name and rank against a made-up opponent's.
class VsPlayerInfo : public Engine::Component {
public:
    // Called by the game panel's show with the saved player name.
    void Init(const std::string& p_playerName) { (void)p_playerName; }
};

} // namespace Kestro::Scene::MainScene::UI
