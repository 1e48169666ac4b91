#pragma once

#include "data/GameDatas.h"
#include "platform/core/Component.h"

#include <string_view>

namespace Engine {
class GameObject;
class Text;
class Transform;
class World;
} // namespace Engine

namespace Kestro::Content {

class UiStyle;

// A strip across the screen, over every screen, saying that the player's progress is not
// being saved and why in a few words; it shows from the frame the save status says so and goes with it.
class SaveStatusBanner : public Engine::Component {
public:
    Engine::GameObject* m_strip = nullptr;
    Engine::Text* m_message = nullptr;

    void OnUpdate() override;
};

// The player's words for the status the data reports; empty while saves get through.
std::string_view SaveStatusMessage(GameDatas::SaveStatus status);

// Builds the banner as the last layer of the canvas, so it stays above panels, popups and overlays;
// it takes no touches.
SaveStatusBanner& BuildSaveStatusBanner(Engine::World& world, const UiStyle& style,
                                        Engine::Transform& canvas);

} // namespace Kestro::Content
