#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <vector>

namespace Kestro {

// Lets an animation's clip events call what the scene bound here, by index.
class AnimationEventRelay : public Engine::Component {
public:
    std::vector<Engine::Event<>> events;

    // Nothing for an index outside the list.
    void TriggerEvent(int index);
};

} // namespace Kestro
