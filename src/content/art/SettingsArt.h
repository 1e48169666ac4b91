#pragma once

#include <memory>

namespace Engine {
class SpriteAtlas;
}

namespace Kestro::Content {

// White pictograms of the settings, tinted by the screen that shows them, on an atlas of their own (the
// screens' shared one is full): "icon_sound_on", "icon_sound_off", "icon_music_on", "icon_music_off",
// "icon_vibration_on", "icon_vibration_off", "icon_pencil".
std::shared_ptr<Engine::SpriteAtlas> MakeSettingsArt();

} // namespace Kestro::Content
