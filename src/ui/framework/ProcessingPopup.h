#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

namespace Engine {
class Text;
}

namespace Kestro::UI {

// The blocking overlay with a message that covers everything while something is being processed.
// The manager switches its object on and off.
class ProcessingPopup : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::Text> m_message;
    // A spinner or the like, animated by its own components.
    Engine::Ref<Engine::GameObject> m_processIndicator;

    void SetMessage(std::string message);
};

} // namespace Kestro::UI
