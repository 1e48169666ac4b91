#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "ui/framework/AUIPanel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class SpriteAtlas;
class Text;
} // namespace Engine

namespace Kestro::UI {
class KeyPop;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

class ChestBehaviour;
class ItemUnlockPopup;

// Nine chests that three keys open, with the best chest's item given through the item unlock popup.
class ChestRoomPanel : public Kestro::UI::AUIPanel {
public:
    enum class RewardType { NONE = 0, ITEM = 1, SOFTCURRENCY = 2 };

    static constexpr int kKeysPerRound = 3;
    // Distance the banner and the blocks travel when they slide in and out.
    static constexpr float kBlockOffset = 150;

    // Authored.
    Engine::Ref<Engine::CanvasGroup> m_introKeyCanvasGroup;
    std::vector<Engine::Ref<Kestro::UI::KeyPop>> m_introKeyArray;
    Engine::Ref<Engine::CanvasGroup> m_bestRewardCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_bestRewardRectTfm;
    Engine::Ref<Engine::Image> m_bestRewardCheck;
    Engine::Ref<Engine::GameObject> m_coinsRewardHolder;
    Engine::Ref<Engine::Text> m_coinsRewardText;
    Engine::Ref<Engine::GameObject> m_skinRewardHolder;
    Engine::Ref<Engine::Image> m_skinRewardImage;
    Engine::Ref<Engine::RectTransform> m_chestBannerRctTfm;
    std::vector<Engine::Ref<ChestBehaviour>> m_chestBehaviours;
    Engine::Ref<Engine::CanvasGroup> m_keyContainerCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_keyContainerRectTfm;
    std::array<Engine::Ref<Engine::RectTransform>, kKeysPerRound> m_keyRectTfmArray;
    Engine::Ref<Engine::CanvasGroup> m_btnContainerCanvasGroup;
    Engine::Ref<Engine::RectTransform> m_btnContainerRectTfm;
    Engine::Ref<Kestro::UI::PushButton> m_rewardedKeysButton;
    Engine::Ref<Kestro::UI::PushButton> m_noThanksBtn;
    // Where the banner finds the picture of an item: the atlas its icons are drawn in.
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    // Called by the win panel right after opening the room; the room prepares itself when enabled.
    void Init() {}

    RewardType bestRewardType() const { return m_bestRewardType; }
    const UnlockableContent* winnable() const { return m_winnable; }
    int remainingKeys() const { return m_remainingKeys; }
    int usedKeys() const { return m_usedKeys; }
    int chestBiggestGemReward() const { return m_chestBiggestGemReward; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    bool OnBackAction() override { return false; }
    void ResetToHiddenValue() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;

    // Leaves for the main panel behind the fade, loading the next level under the cover.
    void QuitPanel(float delay = 0);

private:
    void RecordLayout();
    void InitChests();
    const UnlockableContent* DrawBestItem() const;
    void ShowBestRewardBanner();
    void ChestBehaviourClicked(ChestBehaviour& chest);
    Engine::Routine ChestRewardCR(Engine::Ref<ChestBehaviour> chest);
    void OpenItemPopup(const UnlockableContent& item);
    void OnCloseItemPopUp();
    void OnKeyUsed(bool lastChestIsItem);
    void UpdateKeysDisplay();
    void OnRewardedKeysButtonClicked();
    void SetChestsInteractable(bool interactable, bool unopenedOnly);
    void CreditCoins(std::uint64_t coins);
    // Pays what the reward sequences still owe, and writes it at once when the game may not come back.
    void PayPendingCoins();
    // Everything the room owes, given and written before the run may end.
    void PayWhatIsOwed();
    void GiveOpenPopupsItem();

    void SetBestRewardVisible(bool visible, float delay);
    void SetKeyContainerVisible(bool visible, float delay);
    void SetBtnContainerVisible(bool visible, float delay);
    // Fades and slides one block of the room, its tweens kept under the block's name.
    void AnimateBlock(const char* block, Engine::CanvasGroup* group, Engine::RectTransform* rect,
                      Engine::Vector2 shownPos, float hiddenOffsetY, bool visible, float delay);

    RewardType m_bestRewardType = RewardType::NONE;
    const UnlockableContent* m_winnable = nullptr;
    int m_remainingKeys = 0;
    int m_usedKeys = 0;
    int m_chestBiggestGemReward = 0;
    // Coins of opened chests not credited yet; credited at once if the room goes away first.
    std::uint64_t m_pendingCoins = 0;
    // The popup showing the item of an opened chest, until it closes.
    Engine::Ref<ItemUnlockPopup> m_itemPopup;
    // The item of the chest just opened, until its popup has closed.
    const UnlockableContent* m_revealedItem = nullptr;
    Engine::Vector2 m_bannerSizeDelta{0, 0};
    Engine::Vector2 m_bestRewardAnchorPos{0, 0};
    Engine::Vector2 m_btnContainerPos{0, 0};
    Engine::Vector2 m_KeyContainerPos{0, 0};
};

} // namespace Kestro::Scene::MainScene::UI
