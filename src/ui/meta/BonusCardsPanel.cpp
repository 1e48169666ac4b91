/*
 * Runs the bonus cards from the first pick to the return to the menu. A pick deals all three
 * rewards at once, flips the other cards and zooms the picked one; the zoom's end brings up the
 * claim buttons, and a claim pays the reward and sends the card away. With ads enabled the other
 * cards are then offered, and each goes through the same zoom and claim. m_currentCardSelected
 * carries the card in hand from step to step, and clicks are switched off while a step is
 * animating. Tweens go by name, so a new one first kills its predecessor.
 */
#include "ui/meta/BonusCardsPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameConfig.h"
#include "data/GameDatas.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/flow/ScreenFlow.h"
#include "ui/framework/AUIManager.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/BonusCardDeal.h"

#include <algorithm>

namespace Kestro::Scene::MainScene::UI {

namespace {

using RewardType = BonusCard::ECardRewardType;

// Moves a rectangle under another parent where it stands on the screen now, so a tween can carry it on.
void ReparentKeepingPlace(Engine::RectTransform& rect, Engine::Transform& parent) {
    // Read before the parent changes, since SetParent with false keeps the local values and the
    // rectangle jumps on the screen. The gap between wanted and actual local position is then
    // added to the anchored one: with wanted x -300, local x 50 and anchored x 0, the anchored x
    // becomes -350 and the local x ends at -300.
    const Engine::Vector3 worldPosition = rect.position();
    rect.SetParent(&parent, false);
    const Engine::Vector3 wanted = parent.InverseTransformPoint(worldPosition);
    rect.setAnchoredPosition(rect.anchoredPosition() + Engine::Vector2(wanted - rect.localPosition()));
}

} // namespace

void BonusCardsPanel::OnCreate() {
    // Before the base creation resets the panel, which folds the banner away.
    RecordAuthoredLook();
    AUIPanel::OnCreate();
    // The card events are class-wide, so one listener serves all the cards and the argument tells
    // which one was pressed. The zoom's end has no argument; its handler relies on
    // m_currentCardSelected.
    Listen(BonusCard::onClickAndRevealAction.In(world()),
           [this](int index) { OnFirstChoiceRevealed(index); });
    Listen(BonusCard::onTryGetFreeRVAction.In(world()), [this](BonusCard* card) { OnClickGetFreeRV(card); });
    Listen(BonusCard::onCardZoomFinishedAction.In(world()), [this] { onCardZoomFinishedAction(); });
    Listen(m_getBtn, [this] { OnClickGetBtn(); });
    Listen(m_continueBtn, [this] { OnClickContinueBtn(); });
    Listen(m_autoEquipBtn, [this] { OnClickAutoEquip(); });
}

void BonusCardsPanel::RecordAuthoredLook() {
    if (m_bannerMaskRectTfm) m_maskSizeDelta = m_bannerMaskRectTfm->sizeDelta();
    if (m_zoomModal) {
        m_zoomModalColor = m_zoomModal->color();
        m_zoomModalClearColor = m_zoomModalColor.WithAlpha(0);
    }
    if (m_zoomBtnContainerRect) m_btnGroupPos = m_zoomBtnContainerRect->anchoredPosition();
}

void BonusCardsPanel::OnEnable() {
    ResetToHiddenValue();
    m_loopRoutine = StartRoutine(LoopCardCR());
    SetCanClick(true);
}

void BonusCardsPanel::ResetToHiddenValue() {
    // Killed first, or a running tween would write over the values set below.
    m_tweens.KillAll();
    // Only the height folds to 0; the width stays, so the banner unfolds downwards or upwards but
    // never sideways.
    if (m_bannerMaskRectTfm) m_bannerMaskRectTfm->setSizeDelta({m_maskSizeDelta.x, 0});
    m_tempTextColor = Engine::Color::White().WithAlpha(0);
    if (m_continueBtnText) m_continueBtnText->setColor(m_tempTextColor);
    Kestro::UI::SetActive(m_continueBtn, false);
    if (m_zoomModal) m_zoomModal->setColor(m_zoomModalClearColor);
    Kestro::UI::SetActive(m_zoomModal, false);
    if (m_zoomBtnCanvasGroup) m_zoomBtnCanvasGroup->setAlpha(0);
    Kestro::UI::SetActive(m_zoomBtnCanvasGroup, false);
    Kestro::UI::SetActive(m_zoomBtnContainerRect, false);
    m_currentCardSelected = nullptr;
    m_currentItemReward = nullptr;
    m_pickUnclaimed = false;
}

Engine::Routine BonusCardsPanel::ShowPanelCR(float delay, bool) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    m_tweens.Kill("banner");
    if (m_bannerMaskRectTfm)
        m_tweens.Play("banner",
                      Engine::Tweens::SizeDelta(*m_bannerMaskRectTfm, m_maskSizeDelta, kBannerUnfoldSeconds)
                          .SetEase(Engine::Ease::OutQuad));
}

Engine::Routine BonusCardsPanel::HidePanelCR(float delay, bool instant) {
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    // An instant hide skips only this fixed wait; a delay that was asked for still applies.
    if (!instant) co_await Engine::WaitForSeconds(kHideSeconds);
    OnHideFinished();
}

Engine::Routine BonusCardsPanel::LoopCardCR() {
    co_await Engine::WaitForSeconds(kLoopStartDelay);
    // Card i starts i staggers after the first, and an empty slot still takes its turn. The bounce
    // is an animator flag, so it goes on after this routine ends.
    for (Engine::Ref<BonusCard>& card : m_bonusCardArray) {
        if (card) card->SetLoopBounce(true);
        co_await Engine::WaitForSeconds(kLoopStagger);
    }
}

void BonusCardsPanel::OnFirstChoiceRevealed(int index) {
    if (index < 0 || index >= kCardCount || !m_bonusCardArray[static_cast<std::size_t>(index)]) return;
    SetCanClick(false);
    // A pick before every card has started bouncing must not set a turned card bouncing again.
    StopRoutine(m_loopRoutine);
    // Must come before the reveal, whose flips read the type and amount set here.
    SetCardsValue(index);
    m_currentCardSelected = m_bonusCardArray[static_cast<std::size_t>(index)];
    // Holds until PayCard, so leaving the application between the pick and its claim still pays
    // the pick.
    m_pickUnclaimed = true;
    StartRoutine(RevealCardCR(index));
}

void BonusCardsPanel::SetCardsValue(int pickedIndex) {
    GameDatas& datas = gameData();
    // Chosen before the deal, which needs to know whether an item is left. The same item serves
    // the icon now and the grant in PayCard later.
    m_currentItemReward =
        datas.HasRandomUnlockableContentRemaining() ? datas.SelectRandomUnlockableContent() : nullptr;
    const std::array<CardReward, 3> deal =
        DealBonusCards(pickedIndex, m_currentItemReward != nullptr, ApplicationManager::config().ui);
    for (std::size_t i = 0; i < m_bonusCardArray.size(); ++i) {
        BonusCard* card = m_bonusCardArray[i].get();
        if (!card) continue;
        card->rewardType = deal[i].type;
        card->gemValue = deal[i].amount;
        if (deal[i].type == RewardType::ITEM && m_currentItemReward)
            card->SetItemIcon(m_iconAtlas ? m_iconAtlas->Get(m_currentItemReward->icon) : nullptr);
    }
}

Engine::Routine BonusCardsPanel::RevealCardCR(int pickedIndex) {
    const Engine::Ref<BonusCard> picked = m_bonusCardArray[static_cast<std::size_t>(pickedIndex)];
    picked->QuickBounce();
    // With card 1 picked, card 0 flips after one stagger and card 2 after two; the zoom follows
    // kZoomDelay after the last flip.
    for (int i = 0; i < kCardCount; ++i) {
        if (i == pickedIndex || !m_bonusCardArray[static_cast<std::size_t>(i)]) continue;
        co_await Engine::WaitForSeconds(kFlipStagger);
        if (BonusCard* other = m_bonusCardArray[static_cast<std::size_t>(i)].get()) other->SimpleFlipCard();
    }
    co_await Engine::WaitForSeconds(kZoomDelay);
    if (!picked) co_return;
    ZoomCard(*picked);
    picked->FlipAndGetCard();
}

void BonusCardsPanel::ZoomCard(BonusCard& card) {
    if (m_zoomModal) {
        Kestro::UI::SetActive(m_zoomModal, true);
        m_tweens.Kill("zoomBackdrop");
        m_tweens.Play("zoomBackdrop",
                      Engine::Tweens::ColorTo(*m_zoomModal, m_zoomModalColor, kModalFadeSeconds));
    }
    // All cards share this name, and it is killed even when the move below cannot start, so an
    // earlier card's flight does not run on beside the new zoom.
    m_tweens.Kill("cardMove");
    if (!card.m_cardTfm || !m_zoomedCardParent) return;
    ReparentKeepingPlace(*card.m_cardTfm, *m_zoomedCardParent);
    m_tweens.Play(
        "cardMove",
        Engine::Tweens::AnchorPos(*card.m_cardTfm, {0, 0}, kCardMoveSeconds).SetEase(Engine::Ease::OutQuad));
}

void BonusCardsPanel::onCardZoomFinishedAction() {
    SetCanClick(true);
    BonusCard* card = m_currentCardSelected.get();
    if (!card) return;
    ReplayRevealParticles(card->rewardType);
    ShowZoomButtons(card->rewardType == RewardType::ITEM);
}

void BonusCardsPanel::ReplayRevealParticles(RewardType type) {
    Engine::ParticleSystem* particles = m_revealPSArray[static_cast<std::size_t>(type)].get();
    if (!particles) return;
    particles->Stop();
    particles->Play();
}

void BonusCardsPanel::ShowZoomButtons(bool withEquipToggle) {
    Kestro::UI::SetActive(m_autoEquipBtn, withEquipToggle);
    Kestro::UI::SetActive(m_autoEquipTickGO, true);
    m_tweens.Kill("zoomButtonsMove");
    // A fade left from the previous claim would go on lowering the alpha and then switch the group
    // off under the new buttons.
    m_tweens.Kill("zoomButtonsFade");
    Kestro::UI::SetActive(m_zoomBtnCanvasGroup, true);
    if (m_zoomBtnCanvasGroup) m_zoomBtnCanvasGroup->setAlpha(1);
    if (!m_zoomBtnContainerRect) return;
    Kestro::UI::SetActive(m_zoomBtnContainerRect, true);
    m_zoomBtnContainerRect->setAnchoredPosition(m_btnGroupPos + Engine::Vector2(0, kButtonsDrop));
    m_tweens.Play("zoomButtonsMove",
                  Engine::Tweens::AnchorPos(*m_zoomBtnContainerRect, m_btnGroupPos, kButtonsDropSeconds)
                      .SetEase(Engine::Ease::OutQuad));
}

void BonusCardsPanel::OnClickAutoEquip() {
    // The tick's own active state is the setting: ShowZoomButtons turns it on for each zoom, and
    // PayCard reads it when granting an item.
    if (m_autoEquipTickGO) m_autoEquipTickGO->SetActive(!m_autoEquipTickGO->activeSelf());
}

void BonusCardsPanel::OnClickGetBtn() {
    BonusCard* card = m_currentCardSelected.get();
    if (!card) return;
    // Paid before the animation starts, so the reward does not depend on GetCR reaching its end.
    PayCard(*card);
    StartRoutine(GetCR());
}

void BonusCardsPanel::PayCard(const BonusCard& card) {
    m_pickUnclaimed = false;
    if (card.rewardType != RewardType::ITEM) {
        // Clamped before the cast, because a negative amount would turn into a huge unsigned one.
        ApplicationManager::AddSoftCurrency(static_cast<std::uint64_t>(std::max(card.gemValue, 0)));
    } else if (m_currentItemReward) {
        gameData().GrantContent(*m_currentItemReward, m_autoEquipTickGO && m_autoEquipTickGO->activeSelf());
    }
}

void BonusCardsPanel::OnApplicationPause(bool paused) {
    if (paused) PayUnclaimedPick();
}

void BonusCardsPanel::OnApplicationQuit() {
    PayUnclaimedPick();
}

void BonusCardsPanel::PayUnclaimedPick() {
    const BonusCard* card = m_currentCardSelected.get();
    if (!m_pickUnclaimed || !card || !ApplicationManager::singleton()) return;
    PayCard(*card);
    // The application wrote its data as it went to the background, before this.
    gameData().SaveDatas();
}

Engine::Routine BonusCardsPanel::GetCR() {
    SetCanClick(false);
    const Engine::Ref<BonusCard> card = m_currentCardSelected;
    if (!card) co_return;
    card->QuickBounce();
    if (m_claimPS) m_claimPS->Restart();
    co_await Engine::WaitForSeconds(kClaimPause);
    SendClaimedCardAway(*card);
    co_await Engine::WaitForSeconds(kFlyOffWait);
    if (!appConfig().enableAds) {
        OnClickContinueBtn();
        co_return;
    }
    // Only the first claim of a visit makes the offer; later ones find the continue button already
    // shown.
    if (!ContinueShown()) co_await OfferTheOtherCards();
    if (card) card->isClaimed = true;
    // After the first of three claims two cards are still open, so clicks come back; after the
    // third the panel leaves by itself.
    if (EveryCardClaimed())
        OnClickContinueBtn();
    else
        SetCanClick(true);
}

void BonusCardsPanel::SendClaimedCardAway(BonusCard& card) {
    if (m_zoomModal) {
        m_tweens.Kill("zoomBackdrop");
        m_tweens.Play("zoomBackdrop",
                      Engine::Tweens::ColorTo(*m_zoomModal, m_zoomModalClearColor, kModalFadeSeconds)
                          .OnComplete([modal = Engine::Ref<Engine::Image>(m_zoomModal)] {
                              // Switched off only once the fade is over, or the backdrop would
                              // vanish at once. The reference is tested because the image may be
                              // gone by then.
                              if (modal) modal->gameObject().SetActive(false);
                          }));
    }
    if (m_zoomBtnCanvasGroup) {
        m_tweens.Kill("zoomButtonsFade");
        m_tweens.Play("zoomButtonsFade",
                      Engine::Tweens::Fade(*m_zoomBtnCanvasGroup, 0, kButtonsFadeSeconds)
                          .SetEase(Engine::Ease::Linear)
                          .OnComplete([group = Engine::Ref<Engine::CanvasGroup>(m_zoomBtnCanvasGroup)] {
                              if (group) group->gameObject().SetActive(false);
                          }));
    }
    m_tweens.Kill("cardMove");
    if (card.m_cardTfm)
        m_tweens.Play("cardMove", Engine::Tweens::AnchorPosY(*card.m_cardTfm, kFlyOffY, kFlyOffSeconds)
                                      .SetEase(Engine::Ease::InSine));
}

Engine::Routine BonusCardsPanel::OfferTheOtherCards() {
    if (m_bannerMaskRectTfm) {
        m_tweens.Kill("banner");
        m_tweens.Play("banner", Engine::Tweens::SizeDelta(*m_bannerMaskRectTfm,
                                                          m_maskSizeDelta + Engine::Vector2(0, kBannerGrowth),
                                                          kBannerGrowSeconds)
                                    .SetEase(Engine::Ease::OutQuad));
    }
    for (Engine::Ref<BonusCard>& card : m_bonusCardArray) {
        // The card just claimed is told apart by the selection, as GetCR sets its isClaimed only
        // after this offer.
        if (!card || card == m_currentCardSelected) continue;
        card->ShowRVBtn();
        co_await Engine::WaitForSeconds(kRVBtnStagger);
    }
    Kestro::UI::SetActive(m_continueBtn, true);
    if (!m_continueBtnText) co_return;
    m_continueBtnText->setColor(m_tempTextColor);
    m_tweens.Kill("continueText");
    m_tweens.Play("continueText",
                  Engine::Tweens::Fade(*m_continueBtnText, kContinueTextAlpha, kContinueFadeSeconds)
                      .SetEase(Engine::Ease::Linear));
}

bool BonusCardsPanel::ContinueShown() const {
    // The button's active state doubles as the record that the other cards were offered;
    // ResetToHiddenValue clears it for the next visit.
    return m_continueBtn && m_continueBtn->gameObject().activeSelf();
}

bool BonusCardsPanel::EveryCardClaimed() const {
    // Empty slots are passed over, so they cannot keep the panel open.
    for (const Engine::Ref<BonusCard>& card : m_bonusCardArray)
        if (card && !card->isClaimed) return false;
    return true;
}

void BonusCardsPanel::OnClickGetFreeRV(BonusCard* card) {
    if (!CanClick() || !card) return;
    // The event reaches this panel from any card in the world, so a card that is not one of its
    // own is ignored.
    if (std::find(m_bonusCardArray.begin(), m_bonusCardArray.end(), Engine::Ref<BonusCard>(card)) ==
        m_bonusCardArray.end())
        return;
    // Set before the zoom, whose end looks here for the card to claim. Its reward was dealt with
    // the first pick, so nothing is drawn again.
    m_currentCardSelected = card;
    SetCanClick(false);
    ZoomCard(*card);
    card->ZoomAlreadyFlippedCard();
}

void BonusCardsPanel::OnClickContinueBtn() {
    // Also reached from GetCR without a press, so clicks are switched off here too.
    SetCanClick(false);
    if (Kestro::UI::AUIManager* manager = UIManager()) ScreenFlow::ReturnToMenu(*manager);
}

} // namespace Kestro::Scene::MainScene::UI
