#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/Listeners.h"

#include <memory>

namespace Engine {
class Image;
struct Sprite;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// A vibration switch for any screen: its icon shows the preference as of its start or its last click.
class VibrateButton : public Engine::Component {
public:
    // Authored.
    std::shared_ptr<const Engine::Sprite> m_vibration;
    std::shared_ptr<const Engine::Sprite> m_noVibration;
    Engine::Ref<Engine::Image> m_image;
    Engine::Ref<Kestro::UI::PushButton> m_pushButton;

    void OnCreate() override;
    void OnStart() override;

private:
    void OnClick();
    void ShowState();

    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
