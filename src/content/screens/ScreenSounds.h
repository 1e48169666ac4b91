#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <cstdint>

namespace Kestro::Content {

// The reward screens' own sounds on the "Sfx" group: coins landing whenever the balance grows (a win's
// collect, a chest, a card, the daily gift), a card turned when one is picked, a sparkle when an item
// is put on.
class ScreenSounds : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSoftChange(std::uint64_t balance);

    std::uint64_t m_lastBalance = 0;
    Engine::Subscription m_onSoftChange, m_onEquip, m_onCardPicked;
};

} // namespace Kestro::Content
