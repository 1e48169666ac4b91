#pragma once

#include "core/UnlockableContent.h"
#include "core/UnlockableContentTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "ui/framework/AUIPopup.h"

#include <array>
#include <memory>
#include <string>

namespace Engine {
class Image;
class ParticleSystem;
class RectTransform;
class SpriteAtlas;
} // namespace Engine

namespace Kestro::UI {
class CurrencyCounter;
class MainSceneUIManager;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

// Presents one reward, an item or the daily coins, and lets the player claim (and equip) it. Nothing is
// granted before the claim.
class ItemUnlockPopup : public Kestro::UI::AUIPopup {
public:
    static constexpr int kClaimTypeCount = 4;
    static constexpr float kModalShowSeconds = 0.5f;
    static constexpr float kItemCloseDelay = 1.0f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kPunchScale = 0.15f;
    static constexpr int kPunchVibrato = 5;
    static constexpr float kPunchElasticity = 0.5f;

    // Authored.
    Engine::Ref<Engine::Image> m_modalImg;
    Engine::Ref<Engine::RectTransform> m_mainContainerRectTfm;
    Engine::AnimationCurve m_showCurve;
    Engine::Ref<Engine::ParticleSystem> m_openPS;
    Engine::Ref<Engine::GameObject> m_classicTitleGO;
    Engine::Ref<Engine::GameObject> m_oneTimeOfferTitleGO;
    Engine::Ref<Engine::Image> m_icon;
    Engine::Ref<Engine::GameObject> m_softCurrencyContainer;
    Engine::Ref<Kestro::UI::CurrencyCounter> m_softCounter;
    Engine::Ref<Engine::ParticleSystem> m_claimPS;
    Engine::Ref<Kestro::UI::PushButton> m_autoEquipBtn;
    Engine::Ref<Engine::GameObject> m_tickAutoEquipGO;
    Engine::Ref<Kestro::UI::PushButton> m_simpleClaimBtn;
    // Shown instead of the plain one where ads are on; it claims the same way.
    Engine::Ref<Kestro::UI::PushButton> m_secondClaimBtn;
    // Where the items' icons are found, under each item's `icon` name.
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    // `content` null offers the daily coins instead of an item.
    virtual void Init(ClaimType popupType, const UnlockableContent* content,
                      Kestro::UI::MainSceneUIManager* uiManager, bool isOneTimeOffer, bool noRVClaim);
    virtual void GetRewards();
    // Gives the presented item now if the claim has not (a run ending with the popup open), as the
    // claim would, the equip choice included; never twice.
    void GiveUnclaimedItem();

    // Whether the item is put on when it is claimed: the toggle's tick is shown.
    bool AutoEquip() const;
    void SetAutoEquip(bool autoEquip);

    ClaimType claimType() const { return m_claimType; }
    int unlockableContentId() const { return m_unlockableContentId; }
    int unlockItemType() const { return m_unlockItemType; }
    const std::array<std::string, kClaimTypeCount>& autoEquipBtnNames() const { return m_autoEquipBtnNames; }
    const std::array<std::string, kClaimTypeCount>& claimBtnNames() const { return m_claimBtnNames; }

    void OnCreate() override;
    void OnEnable() override;
    void ResetToHiddenValue() override;
    Engine::Routine ShowPopupCR(float delay, bool instant) override;
    Engine::Routine HidePopupCR(float delay, bool instant) override;

private:
    void OnClickEquipBtn();
    void OnClickClaimBtn();
    bool OffersCoins() const;
    void TweenModal(float duration);
    void PunchReward(Engine::Transform& reward);
    static void Replay(Engine::ParticleSystem* particles);

    ClaimType m_claimType = ClaimType::Shop;
    int m_unlockableContentId = -1;
    int m_unlockItemType = 0;
    bool m_itemClaimed = true; // nothing is owed until an item is presented
    Engine::Color m_modalColor = Engine::Color::Clear();
    Engine::Ref<Kestro::UI::MainSceneUIManager> m_uiManager;
    std::array<std::string, kClaimTypeCount> m_autoEquipBtnNames;
    std::array<std::string, kClaimTypeCount> m_claimBtnNames;
};

} // namespace Kestro::Scene::MainScene::UI
