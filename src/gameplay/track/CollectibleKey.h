#pragma once

#include "gameplay/track/Collectible.h"
#include "platform/core/Event.h"

namespace Kestro {

// A key.
class CollectibleKey : public Collectible {
public:
    static inline Engine::Event<> onKeyCollected;

protected:
    void InvokeCollectedAction() override { onKeyCollected.Invoke(); }
};

} // namespace Kestro
