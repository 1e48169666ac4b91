#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Kestro::Scene::MainScene::UI {

// The game's version, its licence and its credits, opened from the settings; authored text only.
class AboutPopup : public Kestro::UI::AClosablePopup {};

} // namespace Kestro::Scene::MainScene::UI
