/*
 * Reports a collected coin on its own world event, which carries no amount, once the base class's
 * delay has passed.
 */
#pragma once

#include "gameplay/track/Collectible.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Event.h"

namespace Kestro {

// A coin.
class CollectibleSoftCurrency : public Collectible {
public:
    static inline const Engine::ClassEvent<> onSoftCurrencyCollected;

protected:
    void InvokeCollectedAction() override { onSoftCurrencyCollected.In(world()).Invoke(); }
};

} // namespace Kestro
