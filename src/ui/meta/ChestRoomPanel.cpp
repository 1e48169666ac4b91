/*
 * Runs a visit to the chest room, from dealing the rewards to the return to the menu. OnEnable
 * deals and hides everything, ShowPanelCR brings it in, and each accepted click spends a key and
 * starts ChestRewardCR. Coins and items then meet in OnKeyUsed, which lets the player go on,
 * offers more keys or leaves. What is won but not yet handed over sits in m_pendingCoins and
 * m_revealedItem, so that a pause, a quit or a disable can still pay it.
 */
#include "ui/meta/ChestRoomPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/ChestBehaviour.h"
#include "ui/meta/ItemUnlockPopup.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Kestro::Scene::MainScene::UI {

namespace {

// Times here are in seconds.
constexpr float kIntroKeyInterval = 0.3f;
constexpr float kIntroKeyHold = 1.0f;
constexpr float kIntroKeyFadeDelay = 0.5f;
constexpr float kIntroKeyFadeSeconds = 1.0f;
constexpr float kBannerUnfoldSeconds = 1.0f;
constexpr float kBlockSeconds = 0.5f;
// The two tweens of a block, under its name.
constexpr int kBlockFade = 0;
constexpr int kBlockMove = 1;
constexpr float kKeyScaleSeconds = 0.5f;
constexpr float kItemPopupDelay = 1.2f;
constexpr float kCoinsCreditDelay = 0.5f;
// How long the room stays after the last key: an item was already shown by its popup, while coins
// also wait for the balance counter to run.
constexpr float kLeaveAfterItemDelay = 1.0f;
constexpr float kLeaveAfterCoinsExtraDelay = 0.7f;
// Keys spent in one visit past which the extra-keys offer is not made again.
constexpr int kUsedKeysBeforeLeaving = 5;

const UISettings& UiConfig() {
    return ApplicationManager::config().ui;
}

// A coin amount as the balance takes it: never a negative count turned into a huge one.
std::uint64_t CreditOf(int coins) {
    // Cast directly, -1 would become 18446744073709551615.
    return coins > 0 ? static_cast<std::uint64_t>(coins) : 0;
}

} // namespace

void ChestRoomPanel::OnCreate() {
    // The layout is recorded before the base creation hides the blocks away from it.
    RecordLayout();
    AUIPanel::OnCreate();
    for (Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
        if (chest)
            Listen(chest->onClick, [this](ChestBehaviour& clicked) { ChestBehaviourClicked(clicked); });
    Listen(m_rewardedKeysButton, [this] { OnRewardedKeysButtonClicked(); });
    Listen(m_noThanksBtn, [this] { QuitPanel(); });
    // The largest amount in the table is what the best chest pays when no item is left to win, and
    // what the banner announces then. An empty table makes it 0.
    const std::vector<int>& coins = UiConfig().chestSmallCoinsGainArray;
    m_chestBiggestGemReward = coins.empty() ? 0 : *std::max_element(coins.begin(), coins.end());
}

// These are the places the show tweens end at. Read after ResetToHiddenValue, they would hold a
// banner of height 0 and blocks 150 units away from their place, and the room would never unfold
// properly.
void ChestRoomPanel::RecordLayout() {
    if (m_chestBannerRctTfm) m_bannerSizeDelta = m_chestBannerRctTfm->sizeDelta();
    if (m_bestRewardRectTfm) m_bestRewardAnchorPos = m_bestRewardRectTfm->anchoredPosition();
    if (m_btnContainerRectTfm) m_btnContainerPos = m_btnContainerRectTfm->anchoredPosition();
    if (m_keyContainerRectTfm) m_KeyContainerPos = m_keyContainerRectTfm->anchoredPosition();
}

void ChestRoomPanel::OnEnable() {
    m_remainingKeys = kKeysPerRound;
    m_usedKeys = 0;
    m_revealedItem = nullptr;
    if (m_bestRewardCheck) m_bestRewardCheck->gameObject().SetActive(false);
    // The chests are dealt before the hiding, because Init starts their idle loop and HideInstant,
    // called from ResetToHiddenValue, has to have the last word on the animator.
    InitChests();
    ResetToHiddenValue();
    SetCanClick(false);
}

void ChestRoomPanel::OnDisable() {
    // Leaving stops the reward sequences; what they still owed the player is paid now.
    PayPendingCoins();
}

void ChestRoomPanel::OnApplicationPause(bool paused) {
    if (paused) PayWhatIsOwed();
}

void ChestRoomPanel::OnApplicationQuit() {
    PayWhatIsOwed();
}

// Item and coins are both handed over before the save, so one write covers them. Each step clears
// its record as it pays, so a pause followed by a quit does not pay the same debt twice.
void ChestRoomPanel::PayWhatIsOwed() {
    GiveOpenPopupsItem();
    PayPendingCoins();
    // The application wrote its data as it went to the background, before these.
    if (ApplicationManager::singleton()) gameData().SaveDatas();
}

// The run may end between a chest's item and the choice to wear it: the choice is made as it stands.
void ChestRoomPanel::GiveOpenPopupsItem() {
    const UnlockableContent* item = std::exchange(m_revealedItem, nullptr);
    if (!item || !ApplicationManager::singleton()) return;
    ItemUnlockPopup* popup = m_itemPopup.get();
    // Before its popup opens the item is worn, as the popup's choice starts.
    if (popup)
        popup->GiveUnclaimedItem();
    else
        gameData().GrantContent(*item, true);
    // This path does not go through OnKeyUsed, so the banked keys are spent here too; saved as
    // they were, they would still be there in the next run.
    gameData().setKeyCount(0);
}

void ChestRoomPanel::PayPendingCoins() {
    if (m_pendingCoins == 0 || !ApplicationManager::singleton()) return;
    // The exchange empties m_pendingCoins before the credit, so reward sequences that resume later
    // find nothing left to pay.
    CreditCoins(std::exchange(m_pendingCoins, 0));
}

// Returns null when nothing is left to unlock, which makes coins the best reward. The configured
// first item goes ahead of the random draw as long as both its indexes are set (not -1), the
// player has not had it as first chest skin and it is still locked. If the lookup finds no such
// item, the draw is random after all.
const UnlockableContent* ChestRoomPanel::DrawBestItem() const {
    GameDatas& data = gameData();
    if (!data.HasRandomUnlockableContentRemaining()) return nullptr;
    const UISettings& ui = UiConfig();
    const int type = ui.firstChestItemTypeIndex, index = ui.firstChestItemIndex;
    if (type != -1 && index != -1 && !data.haveGotFirstChestSkin() && !data.IsContentUnlocked(type, index))
        if (const UnlockableContent* first = data.GetUnlockableContent(type, index)) return first;
    return data.SelectRandomUnlockableContent();
}

// Deals one best chest and fills the others from the coin table without repeats while it lasts.
// With nine chests and a table of three amounts, the eight others use up the table twice and take
// two more entries from a third copy. An ordinary chest may hold the same amount as a best coin
// chest; the flag passed to Init is what tells them apart.
void ChestRoomPanel::InitChests() {
    m_winnable = DrawBestItem();
    m_bestRewardType = m_winnable ? RewardType::ITEM : RewardType::SOFTCURRENCY;
    ShowBestRewardBanner();
    // Among the chests the room has, so the best reward is always behind one of them.
    const int chestCount = static_cast<int>(m_chestBehaviours.size());
    const int bestIndex = Engine::Random::Range(0, chestCount);
    const std::vector<int>& table = UiConfig().chestSmallCoinsGainArray;
    std::vector<int> remaining = table;
    for (int i = 0; i < chestCount; ++i) {
        ChestBehaviour* chest = m_chestBehaviours[i].get();
        if (!chest) continue;
        if (i == bestIndex) {
            if (m_winnable)
                chest->Init(true, *m_winnable);
            else
                chest->Init(true, m_chestBiggestGemReward);
            continue;
        }
        // Each entry once; a table shorter than the room is drawn again rather than running dry.
        if (remaining.empty()) remaining = table;
        if (remaining.empty()) {
            // Even with no amounts configured the chest is initialised, so it is closed and
            // clickable and does not keep the reward of an earlier visit.
            chest->Init(false, 0);
            continue;
        }
        const int drawn = Engine::Random::Range(0, static_cast<int>(remaining.size()));
        chest->Init(false, remaining[drawn]);
        remaining.erase(remaining.begin() + drawn);
    }
}

void ChestRoomPanel::ShowBestRewardBanner() {
    const bool item = m_bestRewardType == RewardType::ITEM;
    if (m_coinsRewardHolder) m_coinsRewardHolder->SetActive(m_bestRewardType == RewardType::SOFTCURRENCY);
    if (m_skinRewardHolder) m_skinRewardHolder->SetActive(item);
    if (m_coinsRewardText) m_coinsRewardText->setText(std::to_string(m_chestBiggestGemReward));
    if (item && m_skinRewardImage)
        m_skinRewardImage->setSprite(m_iconAtlas ? m_iconAtlas->Get(m_winnable->icon) : nullptr);
}

void ChestRoomPanel::ResetToHiddenValue() {
    // Tweens still running would go on writing over the values set below.
    m_tweens.KillAll();
    for (Engine::Ref<Kestro::UI::KeyPop>& key : m_introKeyArray)
        if (key) key->ResetAll();
    if (m_introKeyCanvasGroup) m_introKeyCanvasGroup->setAlpha(1);
    if (m_chestBannerRctTfm) m_chestBannerRctTfm->setSizeDelta({m_bannerSizeDelta.x, 0});
    for (Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
        if (chest) chest->HideInstant();
    if (m_bestRewardCanvasGroup) m_bestRewardCanvasGroup->setAlpha(0);
    if (m_bestRewardRectTfm)
        m_bestRewardRectTfm->setAnchoredPosition(m_bestRewardAnchorPos + Engine::Vector2(0, kBlockOffset));
    if (m_keyContainerCanvasGroup) m_keyContainerCanvasGroup->setAlpha(0);
    if (m_keyContainerRectTfm)
        m_keyContainerRectTfm->setAnchoredPosition(m_KeyContainerPos - Engine::Vector2(0, kBlockOffset));
    for (const Engine::Ref<Engine::RectTransform>& key : m_keyRectTfmArray)
        if (key) key->setLocalScale(Engine::Vector3(1));
    if (m_btnContainerCanvasGroup) {
        m_btnContainerCanvasGroup->setAlpha(0);
        // A group at alpha 0 can still catch clicks, so input is switched off separately.
        m_btnContainerCanvasGroup->setInteractable(false);
        m_btnContainerCanvasGroup->setBlocksRaycasts(false);
    }
    if (m_btnContainerRectTfm)
        m_btnContainerRectTfm->setAnchoredPosition(m_btnContainerPos - Engine::Vector2(0, kBlockOffset));
}

// Hands over the intro keys one by one, then starts the room's own entrance. With three keys they
// appear at 0, 0.3 and 0.6 seconds, and the entrance starts at 1.6 after the hold. The keys begin
// to fade half a second later, over chests that are already popping in. The show is reported
// finished as the tweens start, not when they end.
Engine::Routine ChestRoomPanel::ShowPanelCR(float delay, bool) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    co_await Engine::NextFrame();
    for (std::size_t i = 0; i < m_introKeyArray.size(); ++i) {
        if (m_introKeyArray[i]) m_introKeyArray[i]->SetVisible(true, false);
        if (i + 1 < m_introKeyArray.size()) co_await Engine::WaitForSeconds(kIntroKeyInterval);
    }
    co_await Engine::WaitForSeconds(kIntroKeyHold);
    if (m_introKeyCanvasGroup)
        m_tweens.Play("introKeys", Engine::Tweens::Fade(*m_introKeyCanvasGroup, 0, kIntroKeyFadeSeconds)
                                       .SetDelay(kIntroKeyFadeDelay));
    if (m_chestBannerRctTfm)
        m_tweens.Play("banner",
                      Engine::Tweens::SizeDelta(*m_chestBannerRctTfm, m_bannerSizeDelta, kBannerUnfoldSeconds)
                          .SetEase(Engine::Ease::OutQuad));
    for (Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
        if (chest) chest->Show();
    SetChestsInteractable(true, true);
    SetBestRewardVisible(true, 0);
    SetKeyContainerVisible(true, 0);
    OnShowFinished();
}

// An instant hide skips both waits, the delay included, and reports the end straight away.
Engine::Routine ChestRoomPanel::HidePanelCR(float delay, bool instant) {
    if (!instant) {
        co_await Engine::NextFrame();
        if (delay > 0) co_await Engine::WaitForSeconds(delay);
    }
    OnHideFinished();
}

void ChestRoomPanel::ChestBehaviourClicked(ChestBehaviour& chest) {
    // The click is refused while a reward is being handled, when no key is left, or when the chest
    // is already open. The key is taken before the routine starts, because OnKeyUsed later judges
    // the visit by the reduced count.
    if (!CanClick() || m_remainingKeys <= 0 || chest.isRevealed()) return;
    --m_remainingKeys;
    ++m_usedKeys;
    UpdateKeysDisplay();
    chest.Reveal();
    if (chest.isBestReward() && m_bestRewardCheck) m_bestRewardCheck->gameObject().SetActive(true);
    StartRoutine(ChestRewardCR(&chest));
}

// Hands over what the chest holds. For an item, clicks stay off until its popup closes and
// OnCloseItemPopUp calls OnKeyUsed. For coins, OnKeyUsed comes before the credit delay, so the
// next chest can be opened while these coins are pending and several of these routines may
// overlap.
Engine::Routine ChestRoomPanel::ChestRewardCR(Engine::Ref<ChestBehaviour> chest) {
    SetCanClick(false);
    switch (chest->rewardType()) {
    case RewardType::ITEM:
        if (!chest->skin()) break;
        m_revealedItem = chest->skin();
        co_await Engine::WaitForSeconds(kItemPopupDelay);
        // The chest is tested again because it may have gone during the wait.
        if (chest && chest->skin()) OpenItemPopup(*chest->skin());
        break;
    case RewardType::SOFTCURRENCY: {
        const std::uint64_t coins = CreditOf(chest->coins());
        m_pendingCoins += coins;
        OnKeyUsed(false);
        co_await Engine::WaitForSeconds(kCoinsCreditDelay);
        // Paid already if the application went to the background meanwhile.
        const std::uint64_t due = std::min(coins, m_pendingCoins);
        m_pendingCoins -= due;
        CreditCoins(due);
        break;
    }
    case RewardType::NONE:
        break;
    }
}

void ChestRoomPanel::OpenItemPopup(const UnlockableContent& item) {
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    auto* popup = manager->OpenPopup<ItemUnlockPopup>();
    popup->Init(ClaimType::Shop, &item, dynamic_cast<Kestro::UI::MainSceneUIManager*>(manager), false, true);
    // Kept so that GiveOpenPopupsItem can let the popup settle the item if the run ends while it
    // is open.
    m_itemPopup = popup;
    popup->onClosed.AddUnowned([self = Engine::Ref<ChestRoomPanel>(this)] {
        // The popup may close after the room is gone, so the panel is reached through a Ref that
        // is tested first.
        if (self) self->OnCloseItemPopUp();
    });
}

void ChestRoomPanel::OnCloseItemPopUp() {
    m_itemPopup = nullptr;
    m_revealedItem = nullptr;
    // Closed by the end of the run, after what it owed was given: nothing is left to run.
    if (!ApplicationManager::singleton()) return;
    OnKeyUsed(true);
}

void ChestRoomPanel::CreditCoins(std::uint64_t coins) {
    if (coins > 0) ApplicationManager::AddSoftCurrency(coins);
}

// Decides what follows a spent key. While keys remain, clicks come back. After the last one, the
// room either leaves or swaps the key display for the buttons that offer a fresh set.
void ChestRoomPanel::OnKeyUsed(bool lastChestIsItem) {
    // The banked keys are spent with the first chest of the visit.
    gameData().setKeyCount(0);
    if (m_remainingKeys > 0) {
        if (m_keyContainerCanvasGroup && m_keyContainerCanvasGroup->alpha() <= 0)
            SetKeyContainerVisible(true, 0);
        SetCanClick(true);
        return;
    }
    SetChestsInteractable(false, false);
    // With three keys a round, the first round ends at 3 > 5, false, and the offer is made; the
    // second ends at 6 > 5, true, and the room leaves. Without ads it leaves after the first
    // round.
    if (m_usedKeys > kUsedKeysBeforeLeaving || !appConfig().enableAds) {
        QuitPanel(lastChestIsItem ? kLeaveAfterItemDelay
                                  : UiConfig().defaultCounterGainTimer + kLeaveAfterCoinsExtraDelay);
        return;
    }
    SetBtnContainerVisible(true, 0);
    if (m_keyContainerCanvasGroup && m_keyContainerCanvasGroup->alpha() >= 1)
        SetKeyContainerVisible(false, 0);
    SetCanClick(true);
}

void ChestRoomPanel::UpdateKeysDisplay() {
    for (std::size_t i = 0; i < m_keyRectTfmArray.size(); ++i) {
        const Kestro::UI::TweenSet::Slot slot("key", static_cast<int>(i));
        m_tweens.Kill(slot);
        if (!m_keyRectTfmArray[i]) continue;
        // Keys vanish from the end of the row: going from 3 to 2 shrinks index 2 and leaves 0 and
        // 1 at full size. A refill scales them back up.
        const float scale = static_cast<int>(i) < m_remainingKeys ? 1.f : 0.f;
        m_tweens.Play(slot, Engine::Tweens::Scale(*m_keyRectTfmArray[i], scale, kKeyScaleSeconds)
                                .SetEase(Engine::Ease::Linear));
    }
}

// m_usedKeys is deliberately left running across the refill, since OnKeyUsed relies on the total
// for the visit to stop repeating the offer.
void ChestRoomPanel::OnRewardedKeysButtonClicked() {
    if (!CanClick()) return;
    // A fresh set of keys, not more on top of what is left.
    m_remainingKeys = kKeysPerRound;
    UpdateKeysDisplay();
    SetChestsInteractable(true, true);
    SetBtnContainerVisible(false, 0);
    SetKeyContainerVisible(true, 0);
}

void ChestRoomPanel::SetChestsInteractable(bool interactable, bool unopenedOnly) {
    for (Engine::Ref<ChestBehaviour>& chest : m_chestBehaviours)
        if (chest && !(unopenedOnly && chest->isRevealed())) chest->SetInteractable(interactable);
}

void ChestRoomPanel::QuitPanel(float delay) {
    // Clicks go off before the delay starts, so no further chest can be opened while the room
    // waits to leave.
    SetCanClick(false);
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    ScreenFlow::ReturnToMenu(*manager, {}, delay);
}

void ChestRoomPanel::SetBestRewardVisible(bool visible, float delay) {
    AnimateBlock("bestReward", m_bestRewardCanvasGroup.get(), m_bestRewardRectTfm.get(),
                 m_bestRewardAnchorPos, kBlockOffset, visible, delay);
}

void ChestRoomPanel::SetKeyContainerVisible(bool visible, float delay) {
    AnimateBlock("keys", m_keyContainerCanvasGroup.get(), m_keyContainerRectTfm.get(), m_KeyContainerPos,
                 -kBlockOffset, visible, delay);
}

void ChestRoomPanel::SetBtnContainerVisible(bool visible, float delay) {
    AnimateBlock("buttons", m_btnContainerCanvasGroup.get(), m_btnContainerRectTfm.get(), m_btnContainerPos,
                 -kBlockOffset, visible, delay);
    if (m_btnContainerCanvasGroup) {
        // Input follows the request at once, not the end of the fade, so buttons on their way out
        // no longer react.
        m_btnContainerCanvasGroup->setInteractable(visible);
        m_btnContainerCanvasGroup->setBlocksRaycasts(visible);
    }
}

// Moves a block between its recorded place and that place shifted by hiddenOffsetY; the keys, with
// -150, hide 150 units below. Earlier tweens of the same block are killed first, so a hide that
// interrupts a show starts from wherever the block is and the two do not pull against each other.
// Either the group or the rect may be null, and the other is still animated.
void ChestRoomPanel::AnimateBlock(const char* block, Engine::CanvasGroup* group, Engine::RectTransform* rect,
                                  Engine::Vector2 shownPos, float hiddenOffsetY, bool visible, float delay) {
    const Kestro::UI::TweenSet::Slot fade(block, kBlockFade);
    const Kestro::UI::TweenSet::Slot move(block, kBlockMove);
    m_tweens.Kill(fade);
    m_tweens.Kill(move);
    if (group)
        m_tweens.Play(fade, Engine::Tweens::Fade(*group, visible ? 1.f : 0.f, kBlockSeconds).SetDelay(delay));
    if (rect)
        m_tweens.Play(
            move, Engine::Tweens::AnchorPos(
                      *rect, visible ? shownPos : shownPos + Engine::Vector2(0, hiddenOffsetY), kBlockSeconds)
                      .SetEase(Engine::Ease::OutBack)
                      .SetDelay(delay));
}

} // namespace Kestro::Scene::MainScene::UI
