#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ui/framework/AUIPanel.h"
#include "ui/meta/BonusCard.h"

#include <array>
#include <memory>

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class SpriteAtlas;
class Text;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// Three face-down cards after a win; the one picked gives coins or an item. The two others are turned
// over to show what they held and, where ads are on, can be claimed as well before the player leaves.
class BonusCardsPanel : public Kestro::UI::AUIPanel {
public:
    // The deal is an array of three read with the same index as the cards, so raising this number
    // alone would read past its end.
    static constexpr int kCardCount = 3;

    // The show, reveal and claim sequences, in seconds and reference units.
    static constexpr float kLoopStartDelay = 0.1f;
    static constexpr float kLoopStagger = 0.15f;
    static constexpr float kBannerUnfoldSeconds = 1.5f;
    static constexpr float kFlipStagger = 0.15f;
    static constexpr float kZoomDelay = 0.5f;
    static constexpr float kModalFadeSeconds = 0.5f;
    static constexpr float kCardMoveSeconds = 1.0f;
    // Added to the authored y for the start of the drop, so a larger value makes the buttons come
    // from higher up.
    static constexpr float kButtonsDrop = 300;
    static constexpr float kButtonsDropSeconds = 0.4f;
    static constexpr float kClaimPause = 0.5f;
    static constexpr float kButtonsFadeSeconds = 0.2f;
    // An anchored y under the zoom parent, where the card rests at 0; it has to be large enough to
    // carry the card out of view.
    static constexpr float kFlyOffY = 2200;
    static constexpr float kFlyOffSeconds = 0.6f;
    static constexpr float kFlyOffWait = 0.35f;
    // Added to the authored height, not to the current one, so a banner authored 400 high grows to
    // 500 even if it was still unfolding.
    static constexpr float kBannerGrowth = 100;
    static constexpr float kBannerGrowSeconds = 0.4f;
    static constexpr float kRVBtnStagger = 0.2f;
    static constexpr float kContinueTextAlpha = 0.7f;
    static constexpr float kContinueFadeSeconds = 1.0f;
    static constexpr float kHideSeconds = 0.4f;

    // Authored.
    Engine::Ref<Engine::RectTransform> m_bannerMaskRectTfm;
    std::array<Engine::Ref<BonusCard>, kCardCount> m_bonusCardArray;
    Engine::Ref<Engine::RectTransform> m_zoomedCardParent;
    Engine::Ref<Engine::Image> m_zoomModal;
    // One system per reward type, in the order of the enum's values, which are used as indices.
    std::array<Engine::Ref<Engine::ParticleSystem>, BonusCard::kRewardTypeCount> m_revealPSArray;
    Engine::Ref<Engine::ParticleSystem> m_claimPS;
    Engine::Ref<Engine::CanvasGroup> m_zoomBtnCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_zoomBtnContainerRect;
    Engine::Ref<Kestro::UI::PushButton> m_autoEquipBtn;
    // Active means the item is also equipped when claimed; no separate flag is kept.
    Engine::Ref<Engine::GameObject> m_autoEquipTickGO;
    Engine::Ref<Kestro::UI::PushButton> m_getBtn;
    Engine::Ref<Kestro::UI::PushButton> m_continueBtn;
    Engine::Ref<Engine::Text> m_continueBtnText;
    // Where the items' icons are found, under each item's `icon` name.
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    // Called by the win panel right after opening this one; the deal waits for the first pick.
    void Init() {}

    BonusCard* currentCardSelected() const { return m_currentCardSelected.get(); }
    // Null before the first pick and when no item was left to win. It can be set even if the
    // picked card holds coins, as another card may hold the item.
    const UnlockableContent* currentItemReward() const { return m_currentItemReward; }

    void OnCreate() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    void OnShowFinished() override {}
    Engine::Routine HidePanelCR(float delay, bool instant) override;

private:
    void RecordAuthoredLook();
    void OnFirstChoiceRevealed(int index);
    void SetCardsValue(int pickedIndex);
    Engine::Routine LoopCardCR();
    Engine::Routine RevealCardCR(int pickedIndex);
    void ZoomCard(BonusCard& card);
    void onCardZoomFinishedAction();
    void ShowZoomButtons(bool withEquipToggle);
    void OnClickGetBtn();
    void PayCard(const BonusCard& card);
    // The free pick is the player's from the moment it is turned: a run that ends first still pays it.
    void PayUnclaimedPick();
    Engine::Routine GetCR();
    void SendClaimedCardAway(BonusCard& card);
    Engine::Routine OfferTheOtherCards();
    bool EveryCardClaimed() const;
    void OnClickGetFreeRV(BonusCard* card);
    void OnClickContinueBtn();
    void OnClickAutoEquip();
    bool ContinueShown() const;
    void ReplayRevealParticles(BonusCard::ECardRewardType type);

    Engine::Ref<BonusCard> m_currentCardSelected;
    const UnlockableContent* m_currentItemReward = nullptr;
    bool m_pickUnclaimed = false; // the free pick is turned and its get button not pressed yet
    Engine::Vector2 m_maskSizeDelta{0, 0};
    Engine::Vector2 m_btnGroupPos{0, 0};
    Engine::Color m_zoomModalColor = Engine::Color::Clear();
    Engine::Color m_zoomModalClearColor = Engine::Color::Clear();
    Engine::Color m_tempTextColor = Engine::Color::White();
    Engine::RoutineHandle m_loopRoutine;
};

} // namespace Kestro::Scene::MainScene::UI
