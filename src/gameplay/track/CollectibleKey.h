/*
 * Announces a collected key as a world event without arguments, raised when the base class's
 * delayed report runs.
 */
#pragma once

#include "gameplay/track/Collectible.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"

namespace Kestro {

// A key.
class CollectibleKey : public Collectible {
public:
    static inline const Engine::ClassEvent<> onKeyCollected;

protected:
    void InvokeCollectedAction() override { onKeyCollected.In(world()).Invoke(); }
};

} // namespace Kestro
