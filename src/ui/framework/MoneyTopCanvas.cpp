/*
 * Feeds two currency counters from balance-change events and, whenever the bar is shown or hidden,
 * from the stored balances. Soft amounts pass through ShownSoft, which takes off the payment held
 * back, while hard amounts go on unchanged. OnCreate hides the counters and OnStart subscribes to
 * the changes.
 */
#include "ui/framework/MoneyTopCanvas.h"

#include "core/ApplicationManager.h"
#include "data/GameDatas.h"
#include "data/SaturatingCount.h"
#include "platform/core/GameObject.h"
#include "ui/framework/CurrencyCounter.h"

namespace Kestro::UI {

bool MoneyTopCanvas::HardCounterTakesPart() const {
    return m_hardCounter && m_hardCounter->gameObject().activeSelf();
}

void MoneyTopCanvas::OnCreate() {
    m_visible = false;
    if (m_softCounter) m_softCounter->SetVisible(false, true);
    if (HardCounterTakesPart()) m_hardCounter->SetVisible(false, true);
}

void MoneyTopCanvas::OnStart() {
    m_listeners.Listen(ApplicationManager::onSoftChange.In(world()),
                       [this](std::uint64_t balance) { UpdateSoftDisplay(balance); });
    // Checked once here: the counter's state at this moment decides whether it is subscribed.
    if (HardCounterTakesPart())
        m_listeners.Listen(ApplicationManager::onHardChange.In(world()),
                           [this](std::uint64_t balance) { UpdateHardDisplay(balance); });
}

void MoneyTopCanvas::SetVisible(bool visible) {
    m_visible = visible;
    const bool haveData = ApplicationManager::isInitialized();
    if (m_softCounter) {
        // Set at once, before the visibility changes, so the bar opens on the present balance
        // instead of counting up to it.
        if (haveData)
            m_softCounter->SetCurrencyInstant(
                static_cast<float>(ShownSoft(ApplicationManager::datas().softCurrency())));
        m_softCounter->SetVisible(visible, false);
    }
    if (HardCounterTakesPart()) {
        if (haveData)
            m_hardCounter->SetCurrencyInstant(static_cast<float>(ApplicationManager::datas().hardCurrency()));
        m_hardCounter->SetVisible(visible, false);
    }
}

void MoneyTopCanvas::UpdateSoftDisplay(std::uint64_t p_newCurrency) {
    if (m_softCounter) m_softCounter->UpdateDisplay(ShownSoft(p_newCurrency));
}

std::uint64_t MoneyTopCanvas::ShownSoft(std::uint64_t balance) const {
    // With a balance of 500 and 120 held back, the counter shows 380.
    return SaturatingRemove(balance, m_heldBackSoft);
}

void MoneyTopCanvas::HoldBackSoft(std::uint64_t amount) {
    // Replaces an earlier amount rather than adding to it: 50 and then 30 leaves 30 held back.
    m_heldBackSoft = amount;
    if (!m_softCounter || !ApplicationManager::isInitialized()) return;
    // A count running towards the whole balance would end on it.
    m_softCounter->ResetAll();
    m_softCounter->SetCurrencyInstant(
        static_cast<float>(ShownSoft(ApplicationManager::datas().softCurrency())));
}

void MoneyTopCanvas::ReleaseHeldBackSoft() {
    if (m_heldBackSoft == 0) return;
    // Cleared before the update, because ShownSoft would otherwise still take the amount off.
    m_heldBackSoft = 0;
    if (ApplicationManager::isInitialized()) UpdateSoftDisplay(ApplicationManager::datas().softCurrency());
}

void MoneyTopCanvas::UpdateHardDisplay(std::uint64_t p_newCurrency) {
    if (m_hardCounter) m_hardCounter->UpdateDisplay(p_newCurrency);
}

void MoneyTopCanvas::ShakeSoftDisplay() {
    if (m_softCounter) m_softCounter->ShakeFx();
}

void MoneyTopCanvas::ShakeHardDisplay() {
    if (m_hardCounter) m_hardCounter->ShakeFx();
}

} // namespace Kestro::UI
