/*
 * Runs the win screen from the reward to the next panel. Init works out the reward, holds it back
 * from the shown balance and sets up gauge, buttons and stars; ShowPanelCR then reveals the blocks
 * in order and ends at the unlock gauge or straight at the buttons. The gauge's finish event also
 * leads to StartButtonRoutine. A press starts a reward routine that pays what goes beyond the win,
 * shows the full balance and opens the next panel. m_collectedCurrency links these steps, so Init
 * must run before the show.
 */
#include "ui/level/WinPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/EarnedStars.h"
#include "gameplay/GameManager.h"
#include "gameplay/Level.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/MoveAndFadeRect.h"
#include "ui/framework/PushButton.h"
#include "ui/level/DuelResultLine.h"
#include "ui/level/ItemUnlockGauge.h"

#include <cmath>
#include <string>

namespace Kestro::Scene::MainScene::UI {

namespace {

constexpr float kBurstDelay = 0.1f;
constexpr float kWaitBeforeNextPanel = 0.6f;
constexpr float kNoThanksPayDelay = 0.2f;
constexpr float kHideAnimationDuration = 0.7f;

// Falls back to the settings' built-in default when no application is initialized to supply a
// config.
float CounterGainTimer() {
    return ApplicationManager::isInitialized() ? ApplicationManager::config().ui.defaultCounterGainTimer
                                               : UISettings{}.defaultCounterGainTimer;
}

} // namespace

void WinPanel::OnCreate() {
    AUIPanel::OnCreate();
    Listen(ItemUnlockGauge::onAnimationFinishAction.In(world()),
           [this](bool completed) { OnUnlockGaugeFinished(completed); });
    Listen(m_normalCollectBtn, [this] { OnClickCollect(); });
    Listen(m_multipliedCollectBtn, [this] { OnClickMultipliedCollect(); });
    Listen(m_noThanksBtn, [this] { OnClickNoThanks(); });
    // The waits are built once from the authored delays; changing a delay field after this has no
    // effect on them.
    m_tenthOfSecondWFS = Engine::WaitForSeconds(kBurstDelay);
    m_otherContainerDisplayShowDelayWFS = Engine::WaitForSeconds(m_otherContainerDisplayShowDelay);
    m_otherContainerDisplayFrqWFS = Engine::WaitForSeconds(m_otherContainerDisplayFrq);
    m_counterDisplayShowDelayWFS = Engine::WaitForSeconds(m_counterDisplayShowDelay);
    m_counterDisplayFrqWFS = Engine::WaitForSeconds(m_counterDisplayFrq);
    m_currencyGainCounterShowDelayWFS = Engine::WaitForSeconds(m_currencyGainCounterShowDelay);
    m_itemGaugeShowDelayWFS = Engine::WaitForSeconds(m_itemGaugeShowDelay);
    m_itemGaugeUpdateDelayWFS = Engine::WaitForSeconds(m_itemGaugeUpdateDelay);
    m_btnContainerShowDelayWFS = Engine::WaitForSeconds(m_btnContainerShowDelay);
    m_counterGainTimerWFS = Engine::WaitForSeconds(CounterGainTimer());
}

void WinPanel::Init() {
    ResetToHiddenValue();
    SetCanClick(true);
    if (m_levelText) m_levelText->setText("LEVEL " + std::to_string(gameData().totalLevelDoneCount()));
    PickPreviewedItem();
    PrepareGauge();
    const Level* level = GameManager::Instance() ? GameManager::Instance()->level() : nullptr;
    // Must come before HoldBackSoft and SetCorrectBtns, which both use the amount. Without a level
    // the reward is 0.
    m_collectedCurrency = level ? GameManager::WinReward(*level) : 0;
    // The level paid its reward as it was won; the balance counts it in as the player collects.
    if (Kestro::UI::AUIManager* manager = UIManager()) {
        m_moneyBar = manager->ShowTopCanvas<Kestro::UI::MoneyTopCanvas>();
        m_moneyBar->HoldBackSoft(m_collectedCurrency);
    }
    SetCorrectBtns();
    ShowEarnedStars(level);
    DuelResultLine::Show(m_duelResultText, m_duelBonusText);
}

void WinPanel::ShowEarnedStars(const Level* level) {
    const EarnedStars stars = level ? EarnedStars::OfWin(*level) : EarnedStars{};
    // In the order of the star images, which may number three at most, since the loop indexes this
    // by image.
    const bool earned[] = {stars.arrived, stars.coins, stars.clean};
    for (std::size_t i = 0; i < m_starImages.size(); ++i)
        if (Engine::Image* star = m_starImages[i].get())
            star->setColor(earned[i] ? m_starEarnedColor : m_starMissedColor);
}

void WinPanel::PickPreviewedItem() {
    GameDatas& datas = gameData();
    if (!datas.HasRandomUnlockableContentRemaining()) {
        m_currentGaugeUnlockableReward = nullptr;
        return;
    }
    // An item picked earlier is kept from one Init to the next until it is owned, so the gauge
    // keeps showing the same one.
    if (!m_currentGaugeUnlockableReward)
        m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
    // A draw gives an item not owned yet, so this ends at the first draw.
    while (m_currentGaugeUnlockableReward && datas.IsContentUnlocked(*m_currentGaugeUnlockableReward))
        m_currentGaugeUnlockableReward = datas.SelectRandomUnlockableContent();
}

void WinPanel::PrepareGauge() {
    ItemUnlockGauge* gauge = m_itemUnlockManager.get();
    if (!gauge) return;
    // ShowPanelCR reads the gauge's active state later: hidden here means no gauge animation, and
    // the buttons start without it.
    const bool shown = m_currentGaugeUnlockableReward && appConfig().enableWinPanelUnlockItemGauge;
    gauge->gameObject().SetActive(shown);
    if (!shown) return;
    const UnlockableContent& item = *m_currentGaugeUnlockableReward;
    gauge->SetInstantInitValue(m_itemIconAtlas ? m_itemIconAtlas->Get(item.icon) : nullptr, &item);
}

void WinPanel::SetCorrectBtns() {
    if (m_normalCollectBtn) m_normalCollectBtn->SetText(std::to_string(m_collectedCurrency));
    if (m_multipliedCollectBtn)
        m_multipliedCollectBtn->SetText(std::to_string(m_collectedCurrency * kRewardMultiplier));
    // All off first, since an earlier win may have left the no-thanks button on. It stays off here
    // and comes on in ButtonRoutine after its delay.
    Kestro::UI::SetActive(m_normalCollectBtn, false);
    Kestro::UI::SetActive(m_multipliedCollectBtn, false);
    Kestro::UI::SetActive(m_noThanksBtn, false);
    if (m_showSimpleCollectOnly || !appConfig().enableAds)
        Kestro::UI::SetActive(m_normalCollectBtn, true);
    else
        Kestro::UI::SetActive(m_multipliedCollectBtn, true);
}

void WinPanel::ResetToHiddenValue() {
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, true);
    if (m_itemUnlockGaugeMoveAndFade) m_itemUnlockGaugeMoveAndFade->SetVisible(false, true);
    for (const auto& counter : m_counterDisplayArray) {
        if (!counter) continue;
        counter->SetVisible(false, true);
        counter->SetCurrencyInstant(0);
    }
    for (const auto& block : m_otherContainerDisplayArray)
        if (block) block->SetVisible(false, true);
    if (Kestro::UI::CurrencyCounter* gain = m_currencyGainCounterDisplay.get()) {
        // Without its own tween the gain counter is left to the animator, and ShowPanelCR makes it
        // visible at once.
        if (m_currencyGainCounterUseTweenInAdditionToAnimatorShow) gain->SetVisible(false, true);
        gain->SetCurrencyInstant(0);
    }
}

void WinPanel::ShowCollectedBalance() {
    if (Kestro::UI::MoneyTopCanvas* bar = m_moneyBar.get()) bar->ReleaseHeldBackSoft();
}

void WinPanel::OnDisable() {
    AUIPanel::OnDisable();
    // A panel closed without a collect must not keep the reward held back from the balance shown.
    ShowCollectedBalance();
}

Engine::Routine WinPanel::ShowPanelCR(float p_delay, bool) {
    if (UIManager()) UIManager()->ShowTopCanvas<Kestro::UI::MoneyTopCanvas>();
    if (p_delay != 0) co_await Engine::WaitForSeconds(p_delay);
    if (m_animator) m_animator->SetTrigger("Show");
    Kestro::UI::CurrencyCounter* gain = m_currencyGainCounterDisplay.get();
    if (gain && !m_currencyGainCounterUseTweenInAdditionToAnimatorShow) gain->SetVisible(true, true);
    // Asked again after the waits below, as the gauge can be switched off in the meantime.
    const auto gaugeActive = [this] {
        return m_itemUnlockManager && m_itemUnlockManager->gameObject().activeSelf();
    };
    if (gaugeActive() && !m_itemGaugeUseTweenInAdditionToAnimatorShow && m_itemUnlockGaugeMoveAndFade)
        m_itemUnlockGaugeMoveAndFade->SetVisible(true, true);
    co_await Engine::WaitAwaiter(m_tenthOfSecondWFS);
    if (m_burstPS) m_burstPS->Restart();
    if (!m_otherContainerDisplayArray.empty()) {
        co_await Engine::WaitAwaiter(m_otherContainerDisplayShowDelayWFS);
        for (const auto& block : m_otherContainerDisplayArray) {
            if (block) block->SetVisible(true, false);
            co_await Engine::WaitAwaiter(m_otherContainerDisplayFrqWFS);
        }
    }
    if (!m_counterDisplayArray.empty()) {
        co_await Engine::WaitAwaiter(m_counterDisplayShowDelayWFS);
        for (const auto& counter : m_counterDisplayArray) {
            if (counter) counter->SetVisible(true, false);
            co_await Engine::WaitAwaiter(m_counterDisplayFrqWFS);
        }
    }
    // Fetched again after the waits, since the counter may have been destroyed while the routine
    // slept.
    gain = m_currencyGainCounterDisplay.get();
    if (gain && m_currencyGainCounterUseTweenInAdditionToAnimatorShow) {
        co_await Engine::WaitAwaiter(m_currencyGainCounterShowDelayWFS);
        if ((gain = m_currencyGainCounterDisplay.get())) gain->SetVisible(true, false);
    }
    if ((gain = m_currencyGainCounterDisplay.get())) gain->UpdateDisplay(m_collectedCurrency);
    // With no gauge there will be no finish event, so the buttons must be started from here.
    if (!gaugeActive()) {
        StartButtonRoutine();
        co_return;
    }
    if (m_itemGaugeUseTweenInAdditionToAnimatorShow) {
        co_await Engine::WaitAwaiter(m_itemGaugeShowDelayWFS);
        if (m_itemUnlockGaugeMoveAndFade) m_itemUnlockGaugeMoveAndFade->SetVisible(true, false);
    }
    co_await Engine::WaitAwaiter(m_itemGaugeUpdateDelayWFS);
    // The gauge reports its end through its class-wide event, which starts the buttons.
    if (gaugeActive())
        m_itemUnlockManager->AnimateGauge();
    else
        StartButtonRoutine();
}

// The flag is ignored: the buttons follow whether the item was completed or not.
void WinPanel::OnUnlockGaugeFinished(bool) {
    if (m_itemGaugeHideOnFinish && m_itemUnlockGaugeMoveAndFade)
        m_itemUnlockGaugeMoveAndFade->SetVisible(false, false);
    StartButtonRoutine();
}

void WinPanel::StartButtonRoutine() {
    // The gauge event is class-wide and can arrive while this panel is hidden.
    if (!gameObject().activeInHierarchy()) return;
    // Two finishes in a row would otherwise leave two button routines running.
    StopRoutine(m_buttonRoutine);
    m_buttonRoutine = StartRoutine(ButtonRoutine());
}

// Needs the same setup that shows the multiplied button. With enableFakeRV on, declining is
// offered only once fakeRVclaimMultiplierUsed is set.
bool WinPanel::OffersNoThanks() const {
    const ApplicationConfig& app = appConfig();
    return !m_showSimpleCollectOnly && app.enableAds &&
           (gameData().fakeRVclaimMultiplierUsed() || !app.enableFakeRV);
}

Engine::Routine WinPanel::ButtonRoutine() {
    co_await Engine::WaitAwaiter(m_btnContainerShowDelayWFS);
    SetCanClick(true);
    if (m_btnContainerMove) m_btnContainerMove->SetVisible(true, false);
    if (!OffersNoThanks()) co_return;
    // The offer to decline waits for time the player could have spent pressing the panel.
    const float delay = ApplicationManager::config().ui.noThankBtnApparitionDelay;
    // Frames where the panel can't be clicked don't count: with a delay of 2 and half a second
    // blocked, the button appears after 2.5 seconds. A delay of 0 shows it at once.
    float clickableTime = 0;
    while (clickableTime < delay) {
        co_await Engine::NextFrame();
        if (CanClick()) clickableTime += Engine::Time::deltaTime();
    }
    Kestro::UI::SetActive(m_noThanksBtn, true);
}

void WinPanel::OnClickCollect() {
    // CollectRoutine and NoThanksRoutine turn clicks off as they begin, so a further press on any
    // of the three buttons then pays nothing more.
    if (!CanClick()) return;
    m_rewardRoutine = StartRoutine(CollectRoutine(m_collectedCurrency, m_normalCollectBtn));
}

void WinPanel::OnClickMultipliedCollect() {
    if (!CanClick()) return;
    m_rewardRoutine =
        StartRoutine(CollectRoutine(m_collectedCurrency * kRewardMultiplier, m_multipliedCollectBtn));
}

void WinPanel::OnClickNoThanks() {
    if (!CanClick()) return;
    m_rewardRoutine = StartRoutine(NoThanksRoutine(m_collectedCurrency));
}

Engine::Routine WinPanel::CollectRoutine(std::uint64_t amount, Engine::Ref<Kestro::UI::PushButton> button) {
    SetCanClick(false);
    const float countDuration = CounterGainTimer();
    float timeLeft = countDuration;
    const double start = static_cast<double>(amount);
    // Paid before the count-down, so the money is in even if the panel is closed during the
    // animation.
    PayBeyondTheWin(amount);
    if (button && button->clickParticles()) button->clickParticles()->Play();
    // Counts the button's number down in step with the time left: 100 over 1 second reads 75 after
    // 0.25. A duration of 0 skips the loop, and with it the division.
    while (timeLeft > 0) {
        timeLeft -= Engine::Time::deltaTime();
        // The default rounding mode sends halves to the even neighbour.
        const double shown = std::nearbyint(start * timeLeft / countDuration);
        // The last frame can overstep, making timeLeft and the rounded amount negative; a negative
        // must not reach the unsigned cast, and the final 0 is written after the loop.
        if (shown >= 0) {
            if (button) button->SetText(std::to_string(static_cast<std::uint64_t>(shown)));
        } else {
            timeLeft = 0;
        }
        co_await Engine::NextFrame();
    }
    if (button) {
        button->SetText("0");
        if (button->clickParticles()) button->clickParticles()->Stop();
    }
    co_await Engine::WaitForSeconds(kWaitBeforeNextPanel);
    OpenNextPanel();
}

Engine::Routine WinPanel::NoThanksRoutine(std::uint64_t amount) {
    SetCanClick(false);
    co_await Engine::WaitForSeconds(kNoThanksPayDelay);
    // The plain win brings no extra pay here; the call is needed to release the held-back balance.
    PayBeyondTheWin(amount);
    if (m_currencyGainCounterDisplay) m_currencyGainCounterDisplay->UpdateDisplay(0);
    co_await Engine::WaitAwaiter(m_counterGainTimerWFS);
    co_await Engine::WaitForSeconds(kWaitBeforeNextPanel);
    OpenNextPanel();
}

void WinPanel::PayBeyondTheWin(std::uint64_t amount) {
    // The level has already paid the win, so just the surplus is added: 150 against a win of 50
    // adds 100. The comparison also keeps the unsigned subtraction from wrapping.
    if (amount > m_collectedCurrency) ApplicationManager::AddSoftCurrency(amount - m_collectedCurrency);
    ShowCollectedBalance();
}

void WinPanel::OpenNextPanel() {
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    const ScreenFlow::AfterWin next =
        ScreenFlow::NextAfterWin(gameData().keyCount(), appConfig().enableBonusCardPanel);
    m_showChestRoomPanelOnHide = next == ScreenFlow::AfterWin::ChestRoom;
    m_showBonusCardPanelOnHide = next == ScreenFlow::AfterWin::BonusCards;
    ScreenFlow::OpenAfterWin(*manager, next);
}

Engine::Routine WinPanel::HidePanelCR(float p_delay, bool p_instant) {
    SetCanClick(false);
    if (p_delay != 0) co_await Engine::WaitForSeconds(p_delay);
    // An instant hide skips the animation and its 0.7 seconds but still waits out p_delay, and
    // both ways end in OnHideFinished.
    if (!p_instant) {
        if (m_animator) m_animator->SetTrigger("Hide");
        if (m_btnContainerMove) m_btnContainerMove->SetVisible(false, false);
        co_await Engine::WaitForSeconds(kHideAnimationDuration);
    }
    OnHideFinished();
}

} // namespace Kestro::Scene::MainScene::UI
