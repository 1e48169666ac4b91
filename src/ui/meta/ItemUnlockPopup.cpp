/*
 * Runs the reward popup from opening to payout. Init picks an item or the daily coins, the claim
 * buttons lead to GetRewards, and that pays out and closes. What is on screen doubles as state:
 * the active coin container selects the coin path, and the active tick decides whether the item is
 * equipped. Init must follow OnCreate, which builds the button names it hands out. Showing, hiding
 * and resetting share the tween keys "backdrop" and "body", so each can replace or stop what
 * another started.
 */
#include "ui/meta/ItemUnlockPopup.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"

#include <utility>

namespace Kestro::Scene::MainScene::UI {

namespace {
constexpr std::array<const char*, ItemUnlockPopup::kClaimTypeCount> kClaimTypeNames = {
    "Shop", "RV", "Tournament", "Mission"};

// A type beyond the last name falls back to index 0, so the name arrays are never read out of
// range.
std::size_t NameIndex(ClaimType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kClaimTypeNames.size() ? index : 0;
}
} // namespace

void ItemUnlockPopup::OnCreate() {
    // Taken before the base creation hides the backdrop, so the authored colour survives.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    AUIPopup::OnCreate();
    Listen(m_autoEquipBtn, [this] { OnClickEquipBtn(); });
    Listen(m_simpleClaimBtn, [this] { OnClickClaimBtn(); });
    Listen(m_secondClaimBtn, [this] { OnClickClaimBtn(); });
    // Built once here so that Init only has to pick one; index 1, for example, gives
    // "ItemUnlockPopup_RVType_autoEquipBtn".
    for (std::size_t i = 0; i < kClaimTypeNames.size(); ++i) {
        m_autoEquipBtnNames[i] = std::string("ItemUnlockPopup_") + kClaimTypeNames[i] + "Type_autoEquipBtn";
        m_claimBtnNames[i] = std::string("ItemUnlockPopup_") + kClaimTypeNames[i] + "Type_SimpleClaimBtn";
    }
}

void ItemUnlockPopup::OnEnable() {
    AUIPopup::OnEnable();
    ResetToHiddenValue();
    // Every opening starts with equipping on claim selected.
    if (m_autoEquipBtn) SetAutoEquip(true);
}

bool ItemUnlockPopup::AutoEquip() const {
    // The tick's own active state is the only store of the choice. Without a tick object the
    // answer is false and items are granted unequipped.
    return m_tickAutoEquipGO && m_tickAutoEquipGO->activeSelf();
}

void ItemUnlockPopup::SetAutoEquip(bool autoEquip) {
    Kestro::UI::SetActive(m_tickAutoEquipGO, autoEquip);
}

// Each tween is killed before its value is written, or a running one would overwrite the reset on
// its next step. The coins and the icon go back to scale 1 because a punch cut short leaves them
// at an in-between size.
void ItemUnlockPopup::ResetToHiddenValue() {
    m_tweens.Kill("backdrop");
    if (m_modalImg) m_modalImg->setColor(m_modalColor.WithAlpha(0));
    m_tweens.Kill("body");
    if (m_mainContainerRectTfm) m_mainContainerRectTfm->setLocalScale(Engine::Vector3(0));
    m_tweens.Kill("rewardPunch");
    if (m_softCurrencyContainer) m_softCurrencyContainer->transform().setLocalScale(Engine::Vector3(1));
    if (m_icon) m_icon->transform().setLocalScale(Engine::Vector3(1));
}

void ItemUnlockPopup::Init(ClaimType popupType, const UnlockableContent* content,
                           Kestro::UI::MainSceneUIManager* uiManager, bool isOneTimeOffer, bool noRVClaim) {
    m_uiManager = uiManager;
    m_claimType = popupType;
    Kestro::UI::SetActive(m_oneTimeOfferTitleGO, isOneTimeOffer);
    Kestro::UI::SetActive(m_classicTitleGO, !isOneTimeOffer);
    Kestro::UI::SetActive(m_icon, content != nullptr);
    Kestro::UI::SetActive(m_softCurrencyContainer, content == nullptr);
    // An item is owed from here until GiveUnclaimedItem grants it. Coins are never owed through
    // this flag, so that method does nothing while they are on offer.
    m_itemClaimed = content == nullptr;
    if (content) {
        // Only the index and type are kept for the grant, not the pointer. With null content the
        // values of an earlier item stay behind, but the flag set above keeps them from being
        // granted.
        m_unlockableContentId = gameData().GetContentIndex(*content);
        m_unlockItemType = static_cast<int>(content->unlockableContentType);
        if (m_icon) m_icon->setSprite(m_iconAtlas ? m_iconAtlas->Get(content->icon) : nullptr);
    } else if (m_softCounter) {
        m_softCounter->SetCurrencyInstant(
            static_cast<float>(ApplicationManager::config().meta.dailySoftCurrencyGiftValue), "", true, "0");
    }
    if (m_autoEquipBtn) {
        Kestro::UI::SetActive(m_autoEquipBtn, content != nullptr);
        m_autoEquipBtn->gameObject().setName(m_autoEquipBtnNames[NameIndex(popupType)]);
    }
    // Exactly one claim button is chosen: the second one when noRVClaim is false and ads are
    // enabled, the simple one in the other cases.
    const bool plainClaim = noRVClaim || !ApplicationManager::config().application.enableAds;
    Kestro::UI::SetActive(m_simpleClaimBtn, plainClaim);
    Kestro::UI::SetActive(m_secondClaimBtn, !plainClaim);
    if (m_secondClaimBtn && !plainClaim)
        m_secondClaimBtn->gameObject().setName(m_claimBtnNames[NameIndex(popupType)]);
}

void ItemUnlockPopup::TweenModal(float duration) {
    // Heads for the full authored colour, alpha included, from whatever colour the image has now.
    if (!m_modalImg) return;
    m_tweens.Play("backdrop", Engine::Tweens::ColorTo(*m_modalImg, m_modalColor, duration).SetTarget(*this));
}

void ItemUnlockPopup::Replay(Engine::ParticleSystem* particles) {
    if (!particles) return;
    // Stopped and cleared first, so that particles left from an earlier burst do not mix with the
    // new one.
    particles->Stop();
    particles->Clear();
    particles->Play();
}

Engine::Routine ItemUnlockPopup::ShowPopupCR(float delay, bool) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    TweenModal(kModalShowSeconds);
    if (m_mainContainerRectTfm) {
        Engine::Tween grow =
            m_tweens.Play("body", Engine::Tweens::Scale(*m_mainContainerRectTfm, 1.f, m_showDuration));
        // A curve of length 0 is not applied, and the tween keeps the ease it was created with.
        if (m_showCurve.length() > 0) grow.SetEase(m_showCurve);
    }
    Replay(m_openPS.get());
    // Clicks are accepted once the opening tweens have started, without waiting for them to end.
    SetCanClick(true);
}

void ItemUnlockPopup::OnClickEquipBtn() {
    SetAutoEquip(!AutoEquip());
}

void ItemUnlockPopup::OnClickClaimBtn() {
    // GetRewards turns clicks off at once, so a second tap on either claim button stops here.
    // Coins have no claimed flag, which makes this check the one that keeps them from being paid
    // twice.
    if (CanClick()) GetRewards();
}

bool ItemUnlockPopup::OffersCoins() const {
    return m_softCurrencyContainer && m_softCurrencyContainer->activeSelf();
}

void ItemUnlockPopup::PunchReward(Engine::Transform& reward) {
    m_tweens.Play("rewardPunch", Engine::Tweens::PunchScale(reward, Engine::Vector3(kPunchScale),
                                                            kPunchSeconds, kPunchVibrato, kPunchElasticity));
}

void ItemUnlockPopup::GetRewards() {
    SetCanClick(false);
    Replay(m_claimPS.get());
    float closeDelay = kItemCloseDelay;
    // The delay before closing depends on the reward: coins wait for the configured counter time,
    // an item for one second.
    if (OffersCoins()) {
        ApplicationManager::AddSoftCurrency(ApplicationManager::config().meta.dailySoftCurrencyGiftValue);
        PunchReward(m_softCurrencyContainer->transform());
        closeDelay = ApplicationManager::config().ui.defaultCounterGainTimer;
    } else {
        GiveUnclaimedItem();
        if (m_icon) PunchReward(m_icon->transform());
    }
    Close(closeDelay, false);
}

void ItemUnlockPopup::GiveUnclaimedItem() {
    // The flag is set and its old value read in one step, before the grant. The first call sees
    // false and grants; later ones see true and leave, whether they come from the claim or from
    // outside.
    if (std::exchange(m_itemClaimed, true)) return;
    gameData().GrantContent(m_unlockItemType, m_unlockableContentId, AutoEquip());
}

Engine::Routine ItemUnlockPopup::HidePopupCR(float delay, bool) {
    // Turned off before the delay, so that nothing can be claimed while the popup waits to close.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    // The menu's PLAY under it works from the moment the popup starts to go.
    LetTouchesThrough();
    m_tweens.Kill("backdrop");
    TweenModal(m_hideDuration);
    if (m_mainContainerRectTfm)
        m_tweens.Play("body", Engine::Tweens::Scale(*m_mainContainerRectTfm, 0.f, m_hideDuration)
                                  .SetEase(Engine::Ease::InQuad));
    // As long as the body's shrink, so that OnHideFinished does not run while it is still moving.
    co_await Engine::WaitForSeconds(m_hideDuration);
    OnHideFinished();
}

} // namespace Kestro::Scene::MainScene::UI
