#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Kestro::Content {

// The words of the HUD's idle hint follow the phase of the attempt: how to launch while the car waits on
// the slingshot, how to steer once it drives.
class HudHintText : public Engine::Component {
public:
    Engine::Ref<Engine::Text> m_text;
    Engine::Ref<Engine::GameObject> m_launchArrow; // shown with the launch hint only
    std::string m_launchHint = "PULL DOWN TO LAUNCH";
    std::string m_steerHint = "SLIDE TO STEER";

    void OnCreate() override;

private:
    void Show(bool launch);

    Engine::Subscription m_spawnSubscription;
    Engine::Subscription m_shotSubscription;
    Engine::Subscription m_reviveSubscription;
};

} // namespace Kestro::Content
