#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/Listeners.h"

namespace Engine {
class Image;
}

namespace Kestro::UI {

// The start-up cover: opaque from creation, it fades away once a level has loaded, then switches off.
class LaunchGameFade : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::Image> m_img;
    float m_duration = 0.5f;
    float m_delay = 0.15f;
    // The game's "a level has loaded": the cover lifts after the first one.
    Engine::Event<>* m_liftOn = nullptr;

    void OnCreate() override;

private:
    void OnLevelLoaded();

    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::UI
