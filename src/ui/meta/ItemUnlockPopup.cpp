/*
 * Runs the reward popup from opening to close. Enabling it puts the animated parts back to their
 * starting values, Init chooses between item and coins and prepares the buttons, and ShowPopupCR
 * scales the container in. The choice is kept in the scene objects themselves: a claim asks
 * whether the coin container is active and whether the equip tick is shown. GetRewards pays out at
 * once and then asks for a delayed close, so Init has to come before any claim.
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
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

namespace {
// Indexed by the numeric value of ClaimType through NameIndex, so the order here decides which
// name a type gets in the button names.
constexpr std::array<const char*, ItemUnlockPopup::kClaimTypeCount> kClaimTypeNames = {
    "Shop", "RV", "Tournament", "Mission"};

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Switches the whole game object that carries the component; a null reference is skipped, so
// authored parts may be left out.
void SetActive(Engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}
// Keeps the lookup inside the table: 3 stays 3, while 4, or a negative value that the cast turns
// into a huge one, falls back to 0.
std::size_t NameIndex(ClaimType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kClaimTypeNames.size() ? index : 0;
}
} // namespace

void ItemUnlockPopup::OnCreate() {
    // Taken before the base creation hides the backdrop, so the authored colour survives.
    if (m_modalImg) m_modalColor = m_modalImg->color();
    AUIPopup::OnCreate();
    if (m_autoEquipBtn) m_equipClickSubscription = m_autoEquipBtn->onClick.Add([this] { OnClickEquipBtn(); });
    if (m_simpleClaimBtn)
        m_simpleClaimSubscription = m_simpleClaimBtn->onClick.Add([this] { OnClickClaimBtn(); });
    if (m_secondClaimBtn)
        m_secondClaimSubscription = m_secondClaimBtn->onClick.Add([this] { OnClickClaimBtn(); });
    // Built once so that Init only picks by index. Index 1, for example, gives
    // "ItemUnlockPopup_RVType_SimpleClaimBtn".
    for (std::size_t i = 0; i < kClaimTypeNames.size(); ++i) {
        m_autoEquipBtnNames[i] = std::string("ItemUnlockPopup_") + kClaimTypeNames[i] + "Type_autoEquipBtn";
        m_claimBtnNames[i] = std::string("ItemUnlockPopup_") + kClaimTypeNames[i] + "Type_SimpleClaimBtn";
    }
}

void ItemUnlockPopup::OnEnable() {
    AUIPopup::OnEnable();
    // ShowPopupCR only tweens towards the shown state and sets no start values, so they have to be
    // restored here.
    ResetToHiddenValue();
    // Every opening starts with equipping on claim selected.
    if (m_autoEquipBtn) SetAutoEquip(true);
}

// The tick object is the only store of the choice. Without one the answer is false and a claim
// unlocks the item without equipping it.
bool ItemUnlockPopup::AutoEquip() const {
    return m_tickAutoEquipGO && m_tickAutoEquipGO->activeSelf();
}

void ItemUnlockPopup::SetAutoEquip(bool autoEquip) {
    SetActive(m_tickAutoEquipGO.get(), autoEquip);
}

// Each tween is killed before its value is written, because a running one would overwrite the
// value on its next step.
void ItemUnlockPopup::ResetToHiddenValue() {
    m_modalTween.Kill();
    if (m_modalImg) m_modalImg->setColor(m_modalColor.WithAlpha(0));
    m_containerTween.Kill();
    if (m_mainContainerRectTfm) m_mainContainerRectTfm->setLocalScale(Engine::Vector3(0));
    m_itemScaleTween.Kill();
    // A punch cut short can leave the reward at an odd size, so both kinds go back to full scale;
    // the hiding itself is done by the container's zero scale.
    if (m_softCurrencyContainer) m_softCurrencyContainer->transform().setLocalScale(Engine::Vector3(1));
    if (m_icon) m_icon->transform().setLocalScale(Engine::Vector3(1));
}

void ItemUnlockPopup::Init(ClaimType popupType, const UnlockableContent* content,
                           Kestro::UI::MainSceneUIManager* uiManager, bool isOneTimeOffer, bool noRVClaim) {
    m_uiManager = uiManager;
    m_claimType = popupType;
    SetActive(m_oneTimeOfferTitleGO.get(), isOneTimeOffer);
    SetActive(m_classicTitleGO.get(), !isOneTimeOffer);
    // Icon and coin container are switched as opposites, and OffersCoins later reads the
    // container's state to decide what to pay.
    SetActive(m_icon.get(), content != nullptr);
    SetActive(m_softCurrencyContainer.get(), content == nullptr);
    if (content) {
        // Index and type number are stored because GetRewards passes this pair to the game data to
        // unlock and equip the item.
        m_unlockableContentId = gameData().GetContentIndex(*content);
        m_unlockItemType = static_cast<int>(content->unlockableContentType);
        if (m_icon) m_icon->setSprite(m_iconAtlas ? m_iconAtlas->Get(content->icon) : nullptr);
    } else if (m_softCounter) {
        m_softCounter->SetCurrencyInstant(
            static_cast<float>(ApplicationManager::config().meta.dailySoftCurrencyGiftValue), "", true, "0");
    }
    if (m_autoEquipBtn) {
        SetActive(m_autoEquipBtn.get(), content != nullptr);
        m_autoEquipBtn->gameObject().setName(m_autoEquipBtnNames[NameIndex(popupType)]);
    }
    // One claim button is shown at a time. With noRVClaim false and ads enabled it is the second
    // one; either condition failing brings up the simple one.
    const bool plainClaim = noRVClaim || !ApplicationManager::config().application.enableAds;
    SetActive(m_simpleClaimBtn.get(), plainClaim);
    SetActive(m_secondClaimBtn.get(), !plainClaim);
    if (m_secondClaimBtn && !plainClaim)
        m_secondClaimBtn->gameObject().setName(m_claimBtnNames[NameIndex(popupType)]);
}

void ItemUnlockPopup::TweenModal(float duration) {
    if (!m_modalImg) return;
    m_modalTween = Engine::Tweens::ColorTo(*m_modalImg, m_modalColor, duration).SetTarget(*this);
}

void ItemUnlockPopup::Replay(Engine::ParticleSystem* particles) {
    if (!particles) return;
    // Clearing between stop and play removes particles still alive from an earlier run, so the
    // effect starts from empty.
    particles->Stop();
    particles->Clear();
    particles->Play();
}

Engine::Routine ItemUnlockPopup::ShowPopupCR(float delay, bool) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    TweenModal(kModalShowSeconds);
    if (m_mainContainerRectTfm) {
        m_containerTween = Engine::Tweens::Scale(*m_mainContainerRectTfm, 1.f, m_showDuration);
        // A curve without keys leaves the tween on its default ease.
        if (m_showCurve.length() > 0) m_containerTween.SetEase(m_showCurve);
    }
    Replay(m_openPS.get());
    // Clicks are accepted as soon as the animation starts, without waiting for m_showDuration.
    SetCanClick(true);
}

void ItemUnlockPopup::OnClickEquipBtn() {
    SetAutoEquip(!AutoEquip());
}

void ItemUnlockPopup::OnClickClaimBtn() {
    // GetRewards clears this flag first, so a second click during the close delay grants nothing
    // more.
    if (CanClick()) GetRewards();
}

bool ItemUnlockPopup::OffersCoins() const {
    return m_softCurrencyContainer && m_softCurrencyContainer->activeSelf();
}

void ItemUnlockPopup::PunchReward(Engine::Transform& reward) {
    m_itemScaleTween.Kill();
    m_itemScaleTween = Engine::Tweens::PunchScale(reward, Engine::Vector3(kPunchScale), kPunchSeconds,
                                                  kPunchVibrato, kPunchElasticity);
}

void ItemUnlockPopup::GetRewards() {
    SetCanClick(false);
    Replay(m_claimPS.get());
    // An item stays for a fixed time after the claim; coins replace this with the counter's gain
    // time.
    float closeDelay = kItemCloseDelay;
    if (OffersCoins()) {
        // Pays the same config value that Init put on the counter, so the amount shown and the
        // amount granted agree.
        ApplicationManager::AddSoftCurrency(ApplicationManager::config().meta.dailySoftCurrencyGiftValue);
        PunchReward(m_softCurrencyContainer->transform());
        closeDelay = ApplicationManager::config().ui.defaultCounterGainTimer;
    } else {
        gameData().UnlockContent(m_unlockItemType, m_unlockableContentId);
        // Equipping follows the unlock and uses the same type and index, so the item is already
        // owned when it becomes current.
        if (AutoEquip()) gameData().SetCurrentUnlockableContent(m_unlockItemType, m_unlockableContentId);
        if (m_icon) PunchReward(m_icon->transform());
    }
    Close(closeDelay, false);
}

Engine::Routine ItemUnlockPopup::HidePopupCR(float delay, bool) {
    // Locked before the delay, so no claim can land while the popup waits to close.
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    m_modalTween.Kill();
    TweenModal(m_hideDuration);
    if (m_mainContainerRectTfm)
        m_containerTween =
            Engine::Tweens::Scale(*m_mainContainerRectTfm, 0.f, m_hideDuration).SetEase(Engine::Ease::InQuad);
    // The hide is reported finished only once the container has had its full time to shrink.
    co_await Engine::WaitForSeconds(m_hideDuration);
    OnHideFinished();
}

} // namespace Kestro::Scene::MainScene::UI
