#pragma once

#include "gameplay/track/Collectible.h"
#include "platform/core/Event.h"

namespace Kestro {

// A coin.
class CollectibleSoftCurrency : public Collectible {
public:
    static inline Engine::Event<> onSoftCurrencyCollected;

protected:
    void InvokeCollectedAction() override { onSoftCurrencyCollected.Invoke(); }
};

} // namespace Kestro
