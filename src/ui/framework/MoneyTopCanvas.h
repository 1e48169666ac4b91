#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AUITopCanvas.h"
#include "ui/framework/Listeners.h"

#include <cstdint>

namespace Kestro::UI {

class CurrencyCounter;

// The currency bar: two counters kept in step with the player's balances.
class MoneyTopCanvas : public AUITopCanvas {
public:
    // Authored; the hard-currency counter takes part only while its object is active.
    Engine::Ref<CurrencyCounter> m_softCounter;
    Engine::Ref<CurrencyCounter> m_hardCounter;

    void SetVisible(bool visible) override;
    void UpdateSoftDisplay(std::uint64_t p_newCurrency);
    // A payment already in the balance that a screen counts in later: the counter leaves it out, whatever
    // else is paid meanwhile, until it is released, when the counter counts it in.
    void HoldBackSoft(std::uint64_t amount);
    void ReleaseHeldBackSoft();
    void UpdateHardDisplay(std::uint64_t p_newCurrency);
    void ShakeSoftDisplay();
    void ShakeHardDisplay();

    void OnCreate() override;
    void OnStart() override;

private:
    bool HardCounterTakesPart() const;
    std::uint64_t ShownSoft(std::uint64_t balance) const;

    std::uint64_t m_heldBackSoft = 0;

    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::UI
