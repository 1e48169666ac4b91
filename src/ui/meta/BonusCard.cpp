/*
 * Turns the panel's orders into animator triggers for one card, and reports presses and the zoom's
 * end back as class-wide events. The panel fills in rewardType, gemValue and the icon before it
 * flips a card, because both kinds of flip choose the face from those fields. A card that was not
 * picked is flipped first and zoomed later, if its own claim button is pressed. OnEnable undoes
 * what the last visit changed.
 */
#include "ui/meta/BonusCard.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void BonusCard::OnCreate() {
    // Recorded once here: reading it again after a raise would put the button 100 higher on each
    // visit.
    if (m_AnotherCardFreeRVBtnRect) m_RVBtnPos = m_AnotherCardFreeRVBtnRect->anchoredPosition();
    m_listeners.Listen(m_AnotherCardFreeRVBtn, [this] {
        if (!isClaimed) onTryGetFreeRVAction.In(world()).Invoke(this);
    });
    m_listeners.Listen(m_mainCardPushBtn, [this] {
        if (!isClaimed) onClickAndRevealAction.In(world()).Invoke(m_btnIndex);
    });
    if (m_cardAnimator)
        m_listeners.Listen(m_cardAnimator->onClipEnded, [this](const std::string& state) {
            if (state == kZoomState) OnZoomFinishedAE();
        });
}

void BonusCard::OnEnable() {
    isClaimed = false;
    if (m_cardTfm) {
        // The panel's ZoomCard moves the body under another parent, so it comes home before its
        // place and scale are reset.
        m_cardTfm->SetParent(m_cardParentRect.get(), false);
        m_cardTfm->setAnchoredPosition({0, 0});
        // What an earlier visit's zoom and flight left on the body.
        m_cardTfm->setLocalScale(Engine::Vector3(1));
    }
    Kestro::UI::SetActive(m_mainCardPushBtn, true);
    for (Engine::Ref<Engine::GameObject>& face : m_frontFaceGOArray)
        Kestro::UI::SetActive(face, false);
    if (m_frontSideGroup) m_frontSideGroup->setAlpha(0);
    // The panel starts the bounces one card after the other.
    SetLoopBounce(false);
    // A slide still running would overwrite the raised place set below.
    m_tweens.Kill("rvButton");
    if (m_AnotherCardFreeRVBtnRect)
        m_AnotherCardFreeRVBtnRect->setAnchoredPosition(m_RVBtnPos + Engine::Vector2(0, kRVBtnRaise));
    SetRVBtnVisible(false);
}

void BonusCard::SetLoopBounce(bool loopBounce) {
    if (m_cardAnimator) m_cardAnimator->SetBool(kLoopBounceBool, loopBounce);
}

void BonusCard::QuickBounce() {
    if (m_cardAnimator) m_cardAnimator->SetTrigger(kBounceTrigger);
}

void BonusCard::SetItemIcon(std::shared_ptr<const Engine::Sprite> sprite) {
    if (m_itemImg) m_itemImg->setSprite(std::move(sprite));
}

void BonusCard::ShowRewardFace() {
    SetLoopBounce(false);
    for (Engine::Ref<Engine::Text>& text : m_gemValueTxtArray)
        if (text) text->setText(GemValueText(gemValue));
    // The enum value is the index of its face: for BIG_SOFT, which is 2, faces 0 and 1 go off and
    // 2 comes on.
    for (int type = 0; type < kRewardTypeCount; ++type)
        Kestro::UI::SetActive(m_frontFaceGOArray[static_cast<std::size_t>(type)].get(),
                              type == static_cast<int>(rewardType));
}

void BonusCard::SimpleFlipCard() {
    ShowRewardFace();
    if (m_cardAnimator) m_cardAnimator->SetTrigger(kFlipTrigger);
}

void BonusCard::FlipAndGetCard() {
    ShowRewardFace();
    if (m_cardAnimator) m_cardAnimator->SetTrigger(kZoomTrigger);
}

void BonusCard::ZoomAlreadyFlippedCard() {
    if (m_cardAnimator) m_cardAnimator->SetTrigger(kZoomTrigger);
}

void BonusCard::ShowRVBtn() {
    // With the main button off, a card already turned cannot be picked as a first choice again.
    Kestro::UI::SetActive(m_mainCardPushBtn, false);
    SetRVBtnVisible(true);
    if (!m_AnotherCardFreeRVBtnRect) return;
    m_tweens.Kill("rvButton");
    // With an authored y of -40 the button starts at 60 and slides down to -40.
    m_AnotherCardFreeRVBtnRect->setAnchoredPosition(m_RVBtnPos + Engine::Vector2(0, kRVBtnRaise));
    m_tweens.Play("rvButton",
                  Engine::Tweens::AnchorPos(*m_AnotherCardFreeRVBtnRect, m_RVBtnPos, kRVBtnSlideSeconds)
                      .SetEase(Engine::Ease::OutQuad));
}

void BonusCard::OnZoomFinishedAE() {
    SetRVBtnVisible(false);
    onCardZoomFinishedAction.In(world()).Invoke();
    QuickBounce();
}

void BonusCard::SetRVBtnVisible(bool visible) {
    Kestro::UI::SetActive(m_AnotherCardFreeRVBtn, visible);
}

} // namespace Kestro::Scene::MainScene::UI
