#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/AUIPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
class Image;
class ParticleSystem;
class SpriteAtlas;
class Text;
} // namespace Engine

namespace Kestro::UI {
class CurrencyCounter;
class MoneyTopCanvas;
class MoveAndFadeRect;
class PushButton;
} // namespace Kestro::UI

namespace Kestro {
class Level;
}

namespace Kestro::Scene::MainScene::UI {

class ItemUnlockGauge;

// The screen after a won level: pays the reward, advances the item gauge and hands over to the chest room,
// the bonus cards or the main panel.
class WinPanel : public Kestro::UI::AUIPanel {
public:
    static constexpr std::uint64_t kRewardMultiplier = 5;

    // Authored.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Engine::ParticleSystem> m_burstPS;
    Engine::Ref<Engine::Text> m_levelText;
    std::vector<Engine::Ref<Kestro::UI::MoveAndFadeRect>> m_otherContainerDisplayArray;
    float m_otherContainerDisplayShowDelay = 0.5f;
    float m_otherContainerDisplayFrq = 0.15f;
    std::vector<Engine::Ref<Kestro::UI::CurrencyCounter>> m_counterDisplayArray;
    float m_counterDisplayShowDelay = 0.5f;
    float m_counterDisplayFrq = 0.15f;
    Engine::Ref<Kestro::UI::CurrencyCounter> m_currencyGainCounterDisplay;
    bool m_currencyGainCounterUseTweenInAdditionToAnimatorShow = false;
    float m_currencyGainCounterShowDelay = 0.5f;
    Engine::Ref<ItemUnlockGauge> m_itemUnlockManager;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_itemUnlockGaugeMoveAndFade;
    bool m_itemGaugeUseTweenInAdditionToAnimatorShow = true;
    float m_itemGaugeShowDelay = 2;
    float m_itemGaugeUpdateDelay = 2;
    bool m_itemGaugeHideOnFinish = true;
    float m_btnContainerShowDelay = 1.5f;
    Engine::Ref<Kestro::UI::MoveAndFadeRect> m_btnContainerMove;
    bool m_showSimpleCollectOnly = false;
    Engine::Ref<Kestro::UI::PushButton> m_normalCollectBtn;
    Engine::Ref<Kestro::UI::PushButton> m_multipliedCollectBtn;
    Engine::Ref<Kestro::UI::PushButton> m_noThanksBtn;
    // The level's three stars, in the order of EarnedStars (arriving, coins, no hit), tinted as earned or
    // missed; the duel's result line and its bonus.
    std::array<Engine::Ref<Engine::Image>, 3> m_starImages;
    Engine::Color m_starEarnedColor = Engine::Color::White();
    Engine::Color m_starMissedColor = Engine::Color::White();
    Engine::Ref<Engine::Text> m_duelResultText;
    Engine::Ref<Engine::Text> m_duelBonusText;
    // Where the previewed item's icon is found, under the item's icon name.
    std::shared_ptr<const Engine::SpriteAtlas> m_itemIconAtlas;

    // Prepares the panel for the level just won; called right after it was opened.
    void Init();

    // The item the gauge previews; kept from one win to the next until it is owned.
    const UnlockableContent* currentGaugeUnlockableReward() const { return m_currentGaugeUnlockableReward; }
    // The amount without the multiplier, as set by the last Init.
    std::uint64_t collectedCurrency() const { return m_collectedCurrency; }
    // This flag and the next are decided in OpenNextPanel, after the reward is paid; before that
    // they hold the previous win's choice or false.
    bool showChestRoomPanelOnHide() const { return m_showChestRoomPanelOnHide; }
    bool showBonusCardPanelOnHide() const { return m_showBonusCardPanelOnHide; }

    void OnCreate() override;
    void OnDisable() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Engine::Routine ShowPanelCR(float p_delay, bool p_instant) override;
    Engine::Routine HidePanelCR(float p_delay, bool p_instant) override;

private:
    void PickPreviewedItem();
    void ShowEarnedStars(const Level* level);
    void PrepareGauge();
    void SetCorrectBtns();
    bool OffersNoThanks() const;
    void StartButtonRoutine();
    Engine::Routine ButtonRoutine();
    void OnUnlockGaugeFinished(bool completed);
    void OnClickCollect();
    void OnClickMultipliedCollect();
    void OnClickNoThanks();
    Engine::Routine CollectRoutine(std::uint64_t amount, Engine::Ref<Kestro::UI::PushButton> button);
    Engine::Routine NoThanksRoutine(std::uint64_t amount);
    // Only what a collect adds to the level's reward, which the win itself paid.
    void PayBeyondTheWin(std::uint64_t amount);
    void ShowCollectedBalance();
    void OpenNextPanel();

    const UnlockableContent* m_currentGaugeUnlockableReward = nullptr;
    std::uint64_t m_collectedCurrency = 0;
    // The money bar, which leaves the level's reward out until the player collects it.
    Engine::Ref<Kestro::UI::MoneyTopCanvas> m_moneyBar;
    bool m_showChestRoomPanelOnHide = false;
    bool m_showBonusCardPanelOnHide = false;
    // Kept so that StartButtonRoutine can stop the previous run.
    Engine::RoutineHandle m_buttonRoutine;
    Engine::RoutineHandle m_rewardRoutine;

    Engine::WaitAwaiter m_tenthOfSecondWFS;
    Engine::WaitAwaiter m_otherContainerDisplayShowDelayWFS;
    Engine::WaitAwaiter m_otherContainerDisplayFrqWFS;
    Engine::WaitAwaiter m_counterDisplayShowDelayWFS;
    Engine::WaitAwaiter m_counterDisplayFrqWFS;
    Engine::WaitAwaiter m_currencyGainCounterShowDelayWFS;
    Engine::WaitAwaiter m_itemGaugeShowDelayWFS;
    Engine::WaitAwaiter m_itemGaugeUpdateDelayWFS;
    Engine::WaitAwaiter m_btnContainerShowDelayWFS;
    Engine::WaitAwaiter m_counterGainTimerWFS;
};

} // namespace Kestro::Scene::MainScene::UI
