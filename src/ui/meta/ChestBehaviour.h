#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/Listeners.h"
#include "ui/meta/ChestRoomPanel.h"

#include <memory>
#include <string>

namespace Engine {
class Animator;
class Image;
class SpriteAtlas;
class Text;
class Transform;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// One chest of the room: what it holds, its button, and its animations ("idle", "Show", "Hide",
// "open_coins", "open_skin").
class ChestBehaviour : public Engine::Component {
public:
    using RewardType = ChestRoomPanel::RewardType;

    static constexpr const char* kIdleState = "idle";
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideState = "Hide";
    static constexpr const char* kOpenSkinTrigger = "open_skin";
    static constexpr const char* kOpenCoinsTrigger = "open_coins";

    // Raised when the chest's button is clicked.
    Engine::Event<ChestBehaviour&> onClick;

    // Authored.
    Engine::Ref<Engine::Animator> m_animator;
    Engine::Ref<Kestro::UI::PushButton> m_button;
    Engine::Ref<Engine::Text> m_coinsText;
    Engine::Ref<Engine::Image> m_skinImage;
    // The chest's picture and what it shows while closed; the opening animations change it.
    Engine::Ref<Engine::Image> m_chestImage;
    std::shared_ptr<const Engine::Sprite> m_closedSprite;
    // What the opening animations pop out of the chest; hidden while it is closed.
    Engine::Ref<Engine::Transform> m_coinsHolder;
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    // A coin chest, or an item chest; either is closed, idle and clickable afterwards.
    void Init(bool isBestReward, int coinsAmount);
    void Init(bool isBestReward, const UnlockableContent& skin);
    // Opens the chest for good: no more clicks, and the opening animation of what it holds.
    void Reveal();
    void SetInteractable(bool interactable);
    // Pops the chest in, or puts it out of sight at once, as the room opens.
    void Show();
    void HideInstant();

    RewardType rewardType() const { return m_rewardType; }
    const UnlockableContent* skin() const { return m_skin; }
    int coins() const { return m_coins; }
    bool isBestReward() const { return m_isBestReward; }
    bool isRevealed() const { return m_revealed; }

    void OnCreate() override;

private:
    void Prepare(bool isBestReward, RewardType type);
    void OnClipEnded(const std::string& state);

    RewardType m_rewardType = RewardType::NONE;
    bool m_revealed = false;
    bool m_isBestReward = false;
    const UnlockableContent* m_skin = nullptr;
    int m_coins = 0;
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
