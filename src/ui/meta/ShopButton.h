#pragma once

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/Listeners.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
}

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// A small button of the shop's family that tells one class-wide event its `id` when tapped.
class ShopButton : public Engine::Component {
public:
    static inline const Engine::ClassEvent<const std::string&> onClick;

    // Authored.
    Engine::Ref<Kestro::UI::PushButton> button;
    std::string id;
    Engine::Ref<Engine::Text> m_levelText;
    std::uint64_t m_cost = 0;
    int m_level = 0;

    void OnStart() override;

private:
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
