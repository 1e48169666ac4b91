#pragma once

#include "ui/framework/AClosablePopup.h"

namespace Kestro::Scene::MainScene::UI {

// Sound, music and vibration switches, the player name and the rating prompt.
class SettingsPopup : public Kestro::UI::AClosablePopup {};

} // namespace Kestro::Scene::MainScene::UI
