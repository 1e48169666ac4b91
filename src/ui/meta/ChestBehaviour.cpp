/*
 * Takes one chest from closed to opened and keeps the animator in step with it. Either Init stores
 * a reward and goes through Prepare, which closes the chest and starts the idle loop. HideInstant
 * and Show then bring it into view, and the end of the Show clip leads back to idle. A click is
 * just passed on through onClick; the listener decides whether to call Reveal, after which the
 * chest stays open until the next Init.
 */
#include "ui/meta/ChestBehaviour.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/Text.h"
#include "ui/framework/PushButton.h"

#include <string>

namespace Kestro::Scene::MainScene::UI {

void ChestBehaviour::OnCreate() {
    m_listeners.Listen(m_button, [this] { onClick.Invoke(*this); });
    if (m_animator)
        m_listeners.Listen(m_animator->onClipEnded, [this](const std::string& state) { OnClipEnded(state); });
}

void ChestBehaviour::Init(bool isBestReward, int coinsAmount) {
    m_coins = coinsAmount;
    m_skin = nullptr;
    if (m_coinsText) m_coinsText->setText(std::to_string(coinsAmount));
    Prepare(isBestReward, RewardType::SOFTCURRENCY);
}

// Keeps a pointer to the skin, not a copy, so the content must outlive its use through skin().
void ChestBehaviour::Init(bool isBestReward, const UnlockableContent& skin) {
    m_coins = 0;
    m_skin = &skin;
    if (m_skinImage) m_skinImage->setSprite(m_iconAtlas ? m_iconAtlas->Get(skin.icon) : nullptr);
    Prepare(isBestReward, RewardType::ITEM);
}

void ChestBehaviour::Prepare(bool isBestReward, RewardType type) {
    m_isBestReward = isBestReward;
    m_rewardType = type;
    m_revealed = false;
    // Closed again: what an earlier visit opened goes back inside.
    if (m_chestImage && m_closedSprite) m_chestImage->setSprite(m_closedSprite);
    if (m_coinsHolder) m_coinsHolder->setLocalScale(Engine::Vector3(0));
    if (m_skinImage) m_skinImage->transform().setLocalScale(Engine::Vector3(0));
    SetInteractable(true);
    if (m_animator) {
        // An opening trigger still pending from an earlier visit would otherwise open the freshly
        // closed chest by itself.
        m_animator->ResetTrigger(kOpenSkinTrigger);
        m_animator->ResetTrigger(kOpenCoinsTrigger);
        // From a random point of the loop, so the chests do not idle in step.
        m_animator->Play(kIdleState, Engine::Random::value());
    }
}

void ChestBehaviour::Reveal() {
    m_revealed = true;
    SetInteractable(false);
    if (m_animator)
        m_animator->SetTrigger(m_rewardType == RewardType::ITEM ? kOpenSkinTrigger : kOpenCoinsTrigger);
}

void ChestBehaviour::SetInteractable(bool interactable) {
    if (m_button) m_button->setIsInteractable(interactable);
}

void ChestBehaviour::Show() {
    if (m_animator && !m_revealed) m_animator->SetTrigger(kShowTrigger);
}

void ChestBehaviour::HideInstant() {
    if (m_animator) {
        m_animator->ResetTrigger(kShowTrigger);
        // Starting the clip at 1, its end, puts the chest out of sight without playing the hiding.
        m_animator->Play(kHideState, 1);
    }
}

void ChestBehaviour::OnClipEnded(const std::string& state) {
    // A chest revealed while still popping in keeps its opening animation instead of being sent
    // back to idle.
    if (state == kShowTrigger && !m_revealed) m_animator->Play(kIdleState, Engine::Random::value());
}

} // namespace Kestro::Scene::MainScene::UI
