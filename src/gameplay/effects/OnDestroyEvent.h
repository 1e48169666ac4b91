#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
class GameObject;
}

namespace Kestro::Helpers {

// Tells whoever listens that its object is going away, so they can drop what they keep of it.
class OnDestroyEvent : public Engine::Component {
public:
    Engine::Event<Engine::GameObject&> onDestroy;

    void OnDestroy() override;

private:
    bool m_raised = false;
};

} // namespace Kestro::Helpers
