#pragma once

#include "core/UnlockableContentTypes.h"
#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>

namespace Engine {
class GameObject;
class ParticleSystem;
class SpriteAtlas;
} // namespace Engine

namespace Kestro {
struct UnlockableContent;
}

namespace Kestro::UI {
class MainSceneUIManager;
class PushButton;
} // namespace Kestro::UI

namespace Kestro::Scene::MainScene::UI {

// One item of the shop's page: its icon, whether it is owned, worn, or won another way, and what a tap
// does with it (wear it, or take it free from the wide row).
class SkinBtn : public Engine::Component {
public:
    static constexpr float kUnlockFxSeconds = 0.7f;
    static constexpr float kBeforePunchSeconds = 0.3f;
    static constexpr float kPunchSeconds = 0.5f;

    // Shared by every item button: clicks on the shop refused (false) and allowed again (true), every
    // button to refresh, and a tap that restarts the effect preview.
    static inline const Engine::ClassEvent<bool> SetCanClickAction;
    static inline const Engine::ClassEvent<> UpdateAllBtnAction;
    static inline const Engine::ClassEvent<> OnClickFxSkinBtn;

    // Authored.
    Engine::Ref<Kestro::UI::PushButton> m_pushBtn;
    Engine::Ref<Engine::GameObject> m_selector;
    Engine::Ref<Engine::GameObject> m_infoContainer;
    Engine::Ref<Engine::GameObject> m_lockContainer;
    Engine::Ref<Engine::GameObject> m_rvCache;
    Engine::Ref<Engine::GameObject> m_trophyCache;
    Engine::Ref<Engine::GameObject> m_missionContainer;
    Engine::Ref<Engine::GameObject> m_unlockFx;
    Engine::Ref<Engine::ParticleSystem> m_unlockPS;
    // Where the items' icons are found, under each item's `icon` name.
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    const UnlockableContent* content() const { return m_content; }
    int itemIndex() const { return m_itemIndex; }

    void SetButtonInfo(const UnlockableContent& content, Kestro::UI::MainSceneUIManager* uiManager);
    void UpdateBtnStatus();
    void EquipItem(bool equip);
    void OnClickBtn();
    bool CompareItem(const UnlockableContent& item) const { return m_content == &item; }
    bool IsEquiped() const;
    bool IsUnlocked() const;
    // Plays the unlock sequence, which wears the item; clicks on the shop are refused meanwhile.
    void UnlockFxAndEquipNewItem();

    void OnCreate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnClickRV();
    // The bought item is worn even when the button goes before its unlock sequence has worn it.
    void FinishPendingEquip();
    Engine::Routine UnlockCR();

    const UnlockableContent* m_content = nullptr;
    int m_itemIndex = 0;
    bool m_equipPending = false; // unlocked by the sequence playing now, not worn yet
    int m_type = 0;
    ClaimType m_claimType = ClaimType::Shop;
    UnlockableContentInstantiationType m_instantiateType = UnlockableContentInstantiationType::ON_CHARACTER;
    Kestro::UI::MainSceneUIManager* m_UIManager = nullptr;
    Engine::Subscription m_updateAllSubscription;
    Engine::Subscription m_clickSubscription;
};

} // namespace Kestro::Scene::MainScene::UI
