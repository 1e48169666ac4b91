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
    // Shows `balance` at once, for a screen that counts a payment in later.
    void ShowSoftBalance(std::uint64_t balance);
    void UpdateHardDisplay(std::uint64_t p_newCurrency);
    void ShakeSoftDisplay();
    void ShakeHardDisplay();

    void OnCreate() override;
    void OnStart() override;

private:
    bool HardCounterTakesPart() const;

    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::UI
