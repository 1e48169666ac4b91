#pragma once

#include "core/UnlockableContent.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "ui/framework/AUIPanel.h"

#include <vector>

namespace Engine {
class GameObject;
class HorizontalLayoutGroup;
class ParticleSystem;
class RectTransform;
class Transform;
} // namespace Engine

namespace Kestro {
struct UnlockableContentInfo;
}

namespace Kestro::InputControllers {
class SlideArea;
}

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

class PagePointManager;
class ShopPreviewContainer;
class ShopTabBtn;
class SkinBtn;

// The unlockable items by category, a random unlock for coins and a turning preview of the car.
// One tab per category; a page holds two items of the wide row (items won by a reward, shown only when
// reward offers are on) and a grid of the others. Tab and page are kept from one visit to the next.
class ShopPanel : public Kestro::UI::AUIPanel {
public:
    static constexpr float kFxFirstSpawnDelay = 0.3f;
    static constexpr int kTabLayoutFrames = 2;
    static constexpr int kWideRowPerPage = 2;

    // What one tab shows: the grid's items (shop, then mission, then tournament) and the wide row's.
    struct ShopTabContent {
        std::vector<const UnlockableContent*> m_classic_Assets;
        std::vector<const UnlockableContent*> m_RV_Assets;
        int pageCount = 0;
    };

    // Authored.
    Engine::Ref<ShopPreviewContainer> m_shopPreviewContainer;
    Engine::Ref<InputControllers::SlideArea> m_slideAreaPreview;
    Engine::Ref<Engine::RectTransform> m_rawImgTfm;
    Engine::Vector3 m_previewRotationSpeed{0, 25, 0}; // degrees per second about the node's own axes
    float m_previewRotSensitivity = 1;
    float m_autoRotDelay = 2.5f;
    float m_previewFxSpawnFrq = 2;
    Engine::Ref<Engine::ParticleSystem> m_equipPS;
    Engine::Ref<Engine::HorizontalLayoutGroup> m_horizontalLayoutGroup;
    Engine::Ref<Engine::Transform> m_tabBtnParent;
    bool m_showComingSoonTab = false;
    Engine::Ref<Engine::GameObject> m_comingSoonTab;
    Engine::Prefab m_tabBtnTemplate; // builds a ShopTabBtn
    Engine::Ref<PagePointManager> m_pagePointManager;
    Engine::Ref<Kestro::UI::PushButton> m_randomBuyBtn;
    Engine::Ref<Kestro::UI::PushButton> m_freeMoneyRVBtn;
    Engine::Ref<Kestro::UI::PushButton> m_leftArrowBtn;
    Engine::Ref<Kestro::UI::PushButton> m_rightArrowBtn;
    Engine::Ref<Kestro::UI::PushButton> m_homeBtn;
    Engine::Ref<Engine::GameObject> m_bigSkinBtnLineContainer;
    Engine::Ref<Engine::Transform> m_RVSkinBtnParent;
    Engine::Ref<Engine::Transform> m_gridSkinBtnParent;
    Engine::Prefab m_skinBtnTemplate; // builds a SkinBtn
    int m_btnCountPerPage = 10;

    // What the shop shows now.
    int currentTabIndex() const { return m_currentTabIndex; }
    int currentPageIndex() const { return m_currentPageIndex; }
    int currentTabPageCount() const { return m_currentTabPageCount; }
    int currentPrice() const { return m_currentPrice; }
    const std::vector<Engine::Ref<SkinBtn>>& skinBtns() const { return m_skinBtns; }
    const std::vector<ShopTabContent>& shopTabContents() const { return m_shopTabContentArray; }
    const std::vector<Engine::Ref<ShopTabBtn>>& tabBtns() const { return m_tabBtns; }
    Engine::Transform* currentRotTfm() const { return m_currentRotTfm.get(); }
    // The last object shown in the preview for a category of items shown apart from the car.
    Engine::GameObject* previewItem(int type) const;

    // Shows an item of its category in the preview; nothing while the shop is not on screen.
    void UpdateInstantiatedPreviewItem(const UnlockableContent& content, bool playEquipFX);
    void OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& content);

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    Engine::Routine ShowPanelCR(float delay, bool instant) override;
    Engine::Routine HidePanelCR(float delay, bool instant) override;
    void OnHideFinished() override;

private:
    const UnlockableContentInfo* Category(int type) const;
    std::string CategoryName(int type) const;
    void CreateTabButtons();
    void ListenToButtons();
    void BuildTabContents();
    Engine::Routine SetTabSizeCR();
    void CreateAndShowPage(int tab);
    void OnClickTabBtn(int tab);
    void OnClickRightArrow();
    void OnClickLeftArrow();
    void ReplaceCam(bool instant);
    void UpdatePreviewRotation();
    void UpdateTabBtn();
    void UpdatePagePoints();
    void ResetPreviewRotAndActiveGOs();
    Engine::Routine WaitToChangeLayerCR(Engine::Ref<Engine::GameObject> object);
    void ShowOnShopLayerNextFrame(Engine::GameObject& object);
    void PlayEquipFx();
    Engine::Routine FxTabCR();
    void SpawnFxPreview();
    void RestartFxPreview();
    void CreateSkinButtons();
    void AddSkinButton(const UnlockableContent& item, Engine::Transform* parent, const std::string& name);
    void DestroySkinButtons();
    void UpdateRndBtnStatus();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    void GainMoney();
    void OnClickHomeBtn();

    std::vector<Engine::Ref<ShopTabBtn>> m_tabBtns;
    std::vector<Engine::Ref<SkinBtn>> m_skinBtns;
    int m_currentTabIndex = 0;
    int m_currentPageIndex = 0;
    int m_currentTabPageCount = 0;
    int m_currentPrice = 0;
    Engine::Ref<Engine::Transform> m_currentRotTfm;
    Engine::Vector3 m_manuallyRotation{0, 0, 0};
    float m_currentBlocRotTimer = 0;
    std::vector<Engine::Ref<Engine::GameObject>> m_notOnCharacterItemPreviewGOArray;
    bool m_fxLoopRunning = false;
    float m_fxTimer = 0;
    const UnlockableContent* m_currentSelectedFx = nullptr;
    std::vector<ShopTabContent> m_shopTabContentArray;
};

} // namespace Kestro::Scene::MainScene::UI
