/*
 * Runs the shop screen: category tabs, pages of item buttons, the random unlock and a turning
 * preview. OnCreate builds the tabs and sorts the items into lists per category. From then on a
 * showing, a tab, an arrow or a random unlock goes through CreateAndShowPage, which rebuilds
 * buttons, price, tabs, arrows and dots from the current tab and page, so the page index must be
 * set before the call. Equip events change the preview without rebuilding the page, and effect
 * categories are shown by a routine that spawns the chosen effect again and again.
 */
#include "ui/meta/ShopPanel.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "core/GameConfig.h"
#include "core/GameLayers.h"
#include "data/GameDatas.h"
#include "gameplay/input/SlideArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/framework/PushButton.h"
#include "ui/meta/MainPanel.h"
#include "ui/meta/PagePointManager.h"
#include "ui/meta/ShopPreviewContainer.h"
#include "ui/meta/ShopTabBtn.h"
#include "ui/meta/SkinBtn.h"

#include <algorithm>
#include <string>

namespace Kestro::Scene::MainScene::UI {

using enum UnlockableContentInstantiationType;

namespace {

// Rounds up, so a part-filled page still counts: 10 items at 9 per page give (10 + 8) / 9 = 2, and
// 0 items give 0. A page size of zero or less gives 0 instead of a division by zero.
int CeilDiv(int count, int per) {
    return per <= 0 ? 0 : (count + per - 1) / per;
}

// The worn item of a category, from the saved ownership.
const UnlockableContent* EquippedItem(int type) {
    const GameDatas& datas = ApplicationManager::datas();
    const auto& ownership = datas.unlockableContentDataArray();
    // A category without a saved entry has no worn item, and the callers take null for that.
    if (type < 0 || type >= static_cast<int>(ownership.size())) return nullptr;
    return datas.GetUnlockableContent(type,
                                      ownership[static_cast<std::size_t>(type)].currentUnlockableContentID);
}

} // namespace

const UnlockableContentInfo* ShopPanel::Category(int type) const {
    return gameAssets().Category(type);
}

// Types count from 0 and names from 1, so type 0 gives "TYPE1". The result goes into the object
// names of the tabs, the item buttons and the random unlock button.
std::string ShopPanel::CategoryName(int type) const {
    return "TYPE" + std::to_string(type + 1);
}

// Gives null for a type out of range and also for a slot that is still empty.
Engine::GameObject* ShopPanel::previewItem(int type) const {
    if (type < 0 || type >= static_cast<int>(m_notOnCharacterItemPreviewGOArray.size())) return nullptr;
    return m_notOnCharacterItemPreviewGOArray[static_cast<std::size_t>(type)].get();
}

// ---- Creation ----

void ShopPanel::OnCreate() {
    AUIPanel::OnCreate();
    // The size set along axis 0 is the image's own height, which makes the preview square.
    if (m_rawImgTfm) m_rawImgTfm->SetSizeWithCurrentAnchors(0, m_rawImgTfm->rect().height);
    CreateTabButtons();
    ListenToButtons();
    if (m_freeMoneyRVBtn)
        m_freeMoneyRVBtn->SetText(std::to_string(ApplicationManager::config().ui.softGainWithFreeRV));
    // These events are shared by the class within a world, so one subscription here also covers
    // the item buttons of pages built later.
    Listen(SkinBtn::SetCanClickAction.In(world()), [this](bool canClick) { SetCanClick(canClick); });
    Listen(SkinBtn::OnClickFxSkinBtn.In(world()), [this] { RestartFxPreview(); });
    // A reward item taken for free can end the first-purchase price: the random unlock follows.
    Listen(SkinBtn::UpdateAllBtnAction.In(world()), [this] {
        if (gameObject().activeInHierarchy()) UpdateRndBtnStatus();
    });
    Listen(GameDatas::onEquipUnlockableContent.In(world()),
           [this](const UnlockableContent& content) { OnEquipUpdateInstantiatedPreviewItem(content); });
    // One preview slot per category, indexed by its type and empty until an item or effect is
    // instantiated for it.
    m_notOnCharacterItemPreviewGOArray.assign(gameAssets().unlockableContentInfoArray.size(), nullptr);
    BuildTabContents();
    m_currentTabIndex = 0;
    m_currentTabPageCount = m_shopTabContentArray.empty() ? 0 : m_shopTabContentArray[0].pageCount;
    ResetToHiddenValue();
}

void ShopPanel::CreateTabButtons() {
    if (!m_tabBtnParent || !m_tabBtnTemplate) return;
    const int count = static_cast<int>(gameAssets().unlockableContentInfoArray.size());
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& object = Engine::Instantiate(m_tabBtnTemplate, m_tabBtnParent.get());
        object.setName("ShopTabBtn_" + CategoryName(i));
        ShopTabBtn* tab = object.GetComponent<ShopTabBtn>();
        if (!tab) continue;
        // The tab carries its own type, and UpdateTabBtn compares that and not the place in
        // m_tabBtns. An object skipped above therefore does not shift the match between tabs and
        // categories.
        tab->Init(i);
        Listen(tab->onClick, [this](int type) { OnClickTabBtn(type); });
        m_tabBtns.emplace_back(tab);
    }
}

void ShopPanel::ListenToButtons() {
    Listen(m_rightArrowBtn, [this] { OnClickRightArrow(); });
    Listen(m_leftArrowBtn, [this] { OnClickLeftArrow(); });
    Listen(m_randomBuyBtn, [this] { OnClickRandomUnlock(); });
    Listen(m_freeMoneyRVBtn, [this] { OnClickFreeMoneyRV(); });
    Listen(m_homeBtn, [this] { OnClickHomeBtn(); });
}

void ShopPanel::BuildTabContents() {
    m_shopTabContentArray.clear();
    for (const UnlockableContentInfo& category : gameAssets().unlockableContentInfoArray) {
        // The lists keep pointers into the game assets' arrays, so those arrays must not be moved
        // or resized while the panel uses them.
        ShopTabContent content;
        std::vector<const UnlockableContent*> tournament, mission;
        for (const UnlockableContent& item : category.unlockableContentArray) {
            switch (item.claimType) {
            case ClaimType::Shop:
                content.m_classic_Assets.push_back(&item);
                break;
            case ClaimType::RV:
                content.m_RV_Assets.push_back(&item);
                break;
            case ClaimType::Tournament:
                tournament.push_back(&item);
                break;
            case ClaimType::Mission:
                mission.push_back(&item);
                break;
            }
        }
        // The grid order is shop items, then mission items, then tournament items.
        // OnClickRandomUnlock works out an item's page from its place in this list, so the order
        // and the paging in CreateSkinButtons must agree.
        content.m_classic_Assets.insert(content.m_classic_Assets.end(), mission.begin(), mission.end());
        content.m_classic_Assets.insert(content.m_classic_Assets.end(), tournament.begin(), tournament.end());
        // The wide row and the grid turn pages together, so the one needing more pages decides. If
        // a page held 3 wide and 9 grid items, 7 wide and 10 grid items would give max(3, 2) = 3
        // pages.
        content.pageCount =
            std::max(CeilDiv(static_cast<int>(content.m_RV_Assets.size()), kWideRowPerPage),
                     CeilDiv(static_cast<int>(content.m_classic_Assets.size()), m_btnCountPerPage));
        m_shopTabContentArray.push_back(std::move(content));
    }
}

// ---- Showing and hiding ----

void ShopPanel::OnEnable() {
    StartRoutine(SetTabSizeCR());
    Kestro::UI::SetActive(m_shopPreviewContainer, true);
}

Engine::Routine ShopPanel::SetTabSizeCR() {
    Kestro::UI::SetActive(m_comingSoonTab, m_showComingSoonTab);
    // The group stays off while the tabs are reordered and is then switched on for a few frames to
    // place them in their final order.
    if (m_horizontalLayoutGroup) m_horizontalLayoutGroup->setEnabled(false);
    for (int i = 0; i < kTabLayoutFrames; ++i)
        co_await Engine::NextFrame();
    // Sending the tabs to the end one after another restores the order of creation: if tab 1 was
    // last because it was current, 0, 2, 1 becomes 0, 1, 2 again.
    for (Engine::Ref<ShopTabBtn>& tab : m_tabBtns)
        if (tab) tab->transform().SetAsLastSibling();
    // Moved after the tabs, so it closes the row.
    if (m_comingSoonTab && m_showComingSoonTab) m_comingSoonTab->transform().SetAsLastSibling();
    for (int i = 0; i < kTabLayoutFrames; ++i)
        co_await Engine::NextFrame();
    if (m_horizontalLayoutGroup) m_horizontalLayoutGroup->setEnabled(true);
    for (int i = 0; i < kTabLayoutFrames; ++i)
        co_await Engine::NextFrame();
    // Placed once, the tabs stay put: moving the current tab last then changes only what draws on top.
    if (m_horizontalLayoutGroup) m_horizontalLayoutGroup->setEnabled(false);
}

Engine::Routine ShopPanel::ShowPanelCR(float delay, bool instant) {
    SetCanClick(false);
    // The camera jumps to the current tab's target before the delay, so no camera move is seen
    // while the panel comes in.
    ReplaceCam(true);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(true, instant);
    // Opens on the tab and page of the last visit, as the hiding steps here leave both indices
    // alone. It also turns taps back on, before the show duration has passed.
    CreateAndShowPage(m_currentTabIndex);
    if (!instant) co_await Engine::WaitAwaiter(m_showDurationWFS);
    OnShowFinished();
}

Engine::Routine ShopPanel::HidePanelCR(float delay, bool instant) {
    SetCanClick(false);
    if (delay != 0) co_await Engine::WaitForSeconds(delay);
    SetContainersVisible(false, instant);
    if (!instant) co_await Engine::WaitAwaiter(m_hideDurationWFS);
    OnHideFinished();
}

void ShopPanel::OnHideFinished() {
    AUIPanel::OnHideFinished();
    Kestro::UI::SetActive(m_shopPreviewContainer, false);
    DestroySkinButtons();
    StopAllRoutines();
    // StopAllRoutines cuts FxTabCR off before it can clear this flag itself. Left true, it would
    // make the next effect only reset the timer of a loop that no longer runs, and nothing would
    // be spawned.
    m_fxLoopRunning = false;
    // Meshes, textures and effects are shared and counted: what the buttons held goes with them.
}

// ---- Pages and tabs ----

void ShopPanel::CreateAndShowPage(int tab) {
    m_currentTabIndex = tab;
    // A tab outside the list gets no pages, and CreateSkinButtons then creates no buttons for it.
    m_currentTabPageCount = tab >= 0 && tab < static_cast<int>(m_shopTabContentArray.size())
                                ? m_shopTabContentArray[static_cast<std::size_t>(tab)].pageCount
                                : 0;
    // Drops the pause left by an earlier drag, so the preview turns by itself from the first frame
    // of the page.
    m_currentBlocRotTimer = 0;
    ResetPreviewRotAndActiveGOs();
    SetCanClick(true);
    CreateSkinButtons();
    UpdateRndBtnStatus();
    UpdateTabBtn();
    UpdatePagePoints();
}

void ShopPanel::OnClickTabBtn(int tab) {
    const UnlockableContentInfo* clicked = Category(tab);
    // Read before CreateAndShowPage replaces m_currentTabIndex, since the tab being left decides
    // how the camera moves: it jumps between two ON_CHARACTER categories and glides otherwise.
    // ReplaceCam comes last because it aims at the new tab.
    const UnlockableContentInfo* current = Category(m_currentTabIndex);
    const bool instant = clicked && current && clicked->unlockableContentInstantiationType == ON_CHARACTER &&
                         current->unlockableContentInstantiationType == ON_CHARACTER;
    m_currentPageIndex = 0;
    CreateAndShowPage(tab);
    ReplaceCam(instant);
}

void ShopPanel::OnClickRightArrow() {
    // With 3 pages, page 2 wraps to 0. UpdatePagePoints hides this arrow on the last page, so the
    // wrap only matters if a press arrives there all the same.
    m_currentPageIndex = m_currentPageIndex + 1 > m_currentTabPageCount - 1 ? 0 : m_currentPageIndex + 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::OnClickLeftArrow() {
    // The same the other way round: with 3 pages, page 0 wraps to 2, although this arrow is hidden
    // on page 0.
    m_currentPageIndex = m_currentPageIndex - 1 < 0 ? m_currentTabPageCount - 1 : m_currentPageIndex - 1;
    CreateAndShowPage(m_currentTabIndex);
}

void ShopPanel::UpdateTabBtn() {
    for (Engine::Ref<ShopTabBtn>& tab : m_tabBtns) {
        if (!tab) continue;
        const bool current = tab->typeIndex() == m_currentTabIndex;
        // The current tab takes no taps, so the page already shown is not rebuilt and sent back to
        // its first page.
        tab->SetIsInteractable(!current);
        if (current) tab->transform().SetAsLastSibling();
    }
}

void ShopPanel::UpdatePagePoints() {
    Kestro::UI::SetActive(m_leftArrowBtn, m_currentPageIndex != 0);
    // With 3 pages the right arrow goes at index 2, as 3 equals 2 + 1.
    Kestro::UI::SetActive(m_rightArrowBtn, m_currentTabPageCount != m_currentPageIndex + 1);
    if (PagePointManager* points = m_pagePointManager.get()) {
        points->SetPageCount(m_currentTabPageCount);
        points->SetPageIndex(m_currentPageIndex);
    }
}

// ---- Item buttons ----

void ShopPanel::CreateSkinButtons() {
    // The old buttons go before the range check, so a tab without content also clears the previous
    // page.
    DestroySkinButtons();
    if (m_currentTabIndex < 0 || m_currentTabIndex >= static_cast<int>(m_shopTabContentArray.size())) return;
    const ShopTabContent& content = m_shopTabContentArray[static_cast<std::size_t>(m_currentTabIndex)];
    // The number added to a name counts through the whole list and not the page, so buttons on
    // different pages of a tab get different names.
    const std::string prefix = "Shop_" + CategoryName(m_currentTabIndex);
    const int page = m_currentPageIndex;

    const int wideCount = static_cast<int>(content.m_RV_Assets.size());
    // Needs ads enabled and wide items reaching this page. If 3 fit in a row and there are 4, page
    // 1 has 4 - 3 = 1 left and shows one button, while page 2 has 4 - 6 = -2 and hides the row.
    const bool wideRow = appConfig().enableAds && wideCount - kWideRowPerPage * page > 0;
    if (wideRow)
        for (int i = kWideRowPerPage * page; i < kWideRowPerPage * (page + 1) && i < wideCount; ++i)
            AddSkinButton(*content.m_RV_Assets[static_cast<std::size_t>(i)], m_RVSkinBtnParent.get(),
                          prefix + std::to_string(i) + "Btn_RV");
    Kestro::UI::SetActive(m_bigSkinBtnLineContainer, wideRow);

    const int gridCount = static_cast<int>(content.m_classic_Assets.size());
    // The last page takes what is left: with 9 places and 10 items, page 1 creates only the button
    // of item 9. When the wide items need more pages than the grid, the later pages have an empty
    // grid.
    if (gridCount - m_btnCountPerPage * page > 0)
        for (int i = m_btnCountPerPage * page; i < m_btnCountPerPage * (page + 1) && i < gridCount; ++i)
            AddSkinButton(*content.m_classic_Assets[static_cast<std::size_t>(i)], m_gridSkinBtnParent.get(),
                          prefix + std::to_string(i) + "Btn");
}

void ShopPanel::AddSkinButton(const UnlockableContent& item, Engine::Transform* parent,
                              const std::string& name) {
    if (!m_skinBtnTemplate || !parent) return;
    Engine::GameObject& object = Engine::Instantiate(m_skinBtnTemplate, parent);
    object.setName(name);
    SkinBtn* button = object.GetComponent<SkinBtn>();
    if (!button) return;
    button->SetButtonInfo(item, dynamic_cast<Kestro::UI::MainSceneUIManager*>(UIManager()));
    // DestroySkinButtons and the search after a random unlock know only the buttons in this list.
    m_skinBtns.emplace_back(button);
}

void ShopPanel::DestroySkinButtons() {
    for (Engine::Ref<SkinBtn>& button : m_skinBtns)
        if (button) {
            // Out of the layout and out of taps at once; the object itself goes at the end of the frame.
            button->gameObject().SetActive(false);
            Engine::Destroy(&button->gameObject());
        }
    m_skinBtns.clear();
}

// ---- Random unlock and free coins ----

void ShopPanel::UpdateRndBtnStatus() {
    const int type = m_currentTabIndex;
    const int remaining = gameData().RandomUnlockableContentRemainingCount(type);
    const UnlockableContentInfo* category = Category(type);
    // With nothing left to draw in this tab, the free coins offer goes too, whatever the balance
    // is.
    if (remaining <= 0 || !category) {
        Kestro::UI::SetActive(m_randomBuyBtn, false);
        Kestro::UI::SetActive(m_freeMoneyRVBtn, false);
        return;
    }
    const auto& ownership = gameData().unlockableContentDataArray();
    // Stays 0 when the category has no saved entry or its list is null, which leads to the first
    // price.
    std::size_t owned = 0;
    if (static_cast<std::size_t>(type) < ownership.size())
        if (const auto& unlocked = ownership[static_cast<std::size_t>(type)].unlockedContentList)
            owned = unlocked->size();
    // Owning 0 or 1 items gives the first price, 2 or more the classic one. The result is kept in
    // the member because OnClickRandomUnlock charges it later.
    m_currentPrice = owned < 2 ? category->firstBuyPrice : category->classicBuyPrice;
    // A negative price counts as 0. Cast straight to an unsigned type, -1 would become a huge
    // number and nothing would be affordable.
    const bool affordable =
        gameData().softCurrency() >= static_cast<std::uint64_t>(std::max(m_currentPrice, 0));
    if (Kestro::UI::PushButton* buy = m_randomBuyBtn.get()) {
        buy->gameObject().setName("Shop_UnlockRndBtn_" + CategoryName(type));
        buy->SetText(std::to_string(m_currentPrice));
        buy->gameObject().SetActive(true);
        buy->setIsInteractable(affordable);
    }
    // Free coins without a reward offer to watch would be coins for nothing.
    Kestro::UI::SetActive(m_freeMoneyRVBtn, !affordable && appConfig().enableAds);
}

void ShopPanel::OnClickRandomUnlock() {
    const int type = m_currentTabIndex;
    // The coin removal stops at zero, so without this check an item would come free.
    if (gameData().softCurrency() < static_cast<std::uint64_t>(std::max(m_currentPrice, 0)) ||
        gameData().RandomUnlockableContentRemainingCount(type) <= 0) {
        UpdateRndBtnStatus();
        return;
    }
    // Takes the price last shown on the button and does not work it out again, so
    // UpdateRndBtnStatus must have run for this tab, as CreateAndShowPage sees to.
    ApplicationManager::RemoveSoftCurrency(static_cast<std::uint64_t>(std::max(m_currentPrice, 0)));
    const UnlockableContent* item = gameData().UnlockRandomUnlockableContent(type, 0);
    const std::vector<const UnlockableContent*>& grid =
        m_shopTabContentArray[static_cast<std::size_t>(type)].m_classic_Assets;
    const auto found = std::find(grid.rbegin(), grid.rend(), item);
    // Only the grid list is searched. A missing item, or one outside the grid, is logged and the
    // page stays as it was.
    if (!item || found == grid.rend()) {
        Engine::Log::Error("unlockedItem not found in shop's custom lists");
        return;
    }
    // Turns the reverse iterator into a normal index: in a grid of 10, the last item is 10 steps
    // from rend, and 10 - 1 = 9. At 9 items per page that is page 9 / 9 = 1.
    const int index = static_cast<int>(std::distance(found, grid.rend())) - 1;
    m_currentPageIndex = index / m_btnCountPerPage;
    CreateAndShowPage(type);
    // The page has just been rebuilt with new buttons, so the one for this item has to be looked
    // up now, after CreateAndShowPage.
    const auto button =
        std::find_if(m_skinBtns.begin(), m_skinBtns.end(),
                     [item](const Engine::Ref<SkinBtn>& b) { return b && b->CompareItem(*item); });
    if (button == m_skinBtns.end()) {
        Engine::Log::Error("item not found in page");
        return;
    }
    (*button)->UnlockFxAndEquipNewItem();
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickFreeMoneyRV() {
    GainMoney();
}

void ShopPanel::GainMoney() {
    ApplicationManager::AddSoftCurrency(ApplicationManager::config().ui.softGainWithFreeRV);
    // The new balance may reach the price, which enables the buy button and takes the free coins
    // button away.
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickHomeBtn() {
    Kestro::UI::AUIManager* manager = UIManager();
    if (!manager) return;
    MainPanel* menu = manager->OpenPanel<MainPanel>();
    // The main panel is the root and was never hidden under the shop, so its enabling, which empties the
    // history, does not run again; without this every visit would leave the shop behind in the history.
    if (menu && manager->currentPanel.get() == menu) manager->SetCurrentPanelAsRoot();
}

// ---- Preview ----

void ShopPanel::ReplaceCam(bool instant) {
    // Both tweens are ended first, even for a jump, or a running one would go on pulling the
    // camera towards the old target.
    m_tweens.Kill("cameraMove");
    m_tweens.Kill("cameraTurn");
    ShopPreviewContainer* rig = m_shopPreviewContainer.get();
    if (!rig || !rig->previewCameraTfm) return;
    // A negative index turns into a huge unsigned value, so the size check below rejects it as
    // well.
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    if (tab >= rig->camTargetTfmArray.size() || !rig->camTargetTfmArray[tab]) return;
    Engine::Transform& camera = *rig->previewCameraTfm;
    const Engine::Transform& target = *rig->camTargetTfmArray[tab];
    if (instant) {
        camera.SetPositionAndRotation(target.position(), target.rotation());
        return;
    }
    m_tweens.Play("cameraMove", Engine::Tweens::Move(camera, target.position(), rig->camTweenDuration)
                                    .SetEase(Engine::Ease::OutQuad));
    m_tweens.Play("cameraTurn",
                  Engine::Tweens::RotateQuaternion(camera, target.rotation(), rig->camTweenDuration)
                      .SetEase(Engine::Ease::OutQuad));
}

void ShopPanel::OnUpdate() {
    UpdatePreviewRotation();
}

void ShopPanel::UpdatePreviewRotation() {
    Engine::Transform* node = m_currentRotTfm.get();
    if (!node) return;
    InputControllers::SlideArea* area = m_slideAreaPreview.get();
    if (area && area->isMoving()) {
        // The slide area's last movement, whichever of the two ran first this frame.
        const Engine::Vector2 drag = area->delta();
        // Both drag axes turn the item around its vertical angle: a drag of (3, 1) at a
        // sensitivity of 0.5 gives -(3 + 1) * 0.5 = -2. The drag is already a distance moved, so
        // delta time plays no part.
        m_manuallyRotation = {0, -(drag.x + drag.y) * m_previewRotSensitivity, 0};
        node->setLocalEulerAngles(node->localEulerAngles() + m_manuallyRotation);
        // Refilled on each frame of movement, so the automatic turn starts again only when this
        // delay has run out after the drag.
        m_currentBlocRotTimer = m_autoRotDelay;
    } else if (m_currentBlocRotTimer > 0) {
        m_currentBlocRotTimer -= Engine::Time::deltaTime();
    } else {
        // Scaled by delta time to keep the speed independent of the frame rate. The step is
        // multiplied on the right, so it turns around the node's own axes.
        node->setLocalRotation(node->localRotation() *
                               Engine::EulerToQuaternion(m_previewRotationSpeed * Engine::Time::deltaTime()));
    }
}

void ShopPanel::ResetPreviewRotAndActiveGOs() {
    ShopPreviewContainer* rig = m_shopPreviewContainer.get();
    if (!rig) return;
    // All parents are switched off first, so at most the one of the current category is on
    // afterwards.
    for (Engine::Ref<Engine::Transform>& parent : rig->notOnCharacterItemPreviewParentArray)
        if (parent) parent->gameObject().SetActive(false);
    const UnlockableContentInfo* category = Category(m_currentTabIndex);
    const auto tab = static_cast<std::size_t>(m_currentTabIndex);
    // Gives null for a tab beyond the end of a list, so the rig may have fewer entries than there
    // are categories.
    const auto entry = [tab](std::vector<Engine::Ref<Engine::Transform>>& list) {
        return tab < list.size() ? list[tab].get() : nullptr;
    };
    if (category && category->unlockableContentInstantiationType != ON_CHARACTER) {
        if (Engine::Transform* parent = entry(rig->notOnCharacterItemPreviewParentArray))
            parent->gameObject().SetActive(true);
        Engine::Transform* turned = entry(rig->notOnCharacterItemPreviewRotTfmArray);
        if (rig->charaPreviewRotTfm)
            rig->charaPreviewRotTfm->setLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        // The node of the current tab is left out, so turning a page within the tab does not snap
        // the preview back; the others return to their starting rotation.
        for (Engine::Ref<Engine::Transform>& other : rig->notOnCharacterItemPreviewRotTfmArray)
            if (other && other.get() != turned) other->setLocalRotation(Engine::Quaternion(1, 0, 0, 0));
        // May be null, in which case UpdatePreviewRotation returns early and nothing turns.
        m_currentRotTfm = turned;
        // Shows what is already worn, so no equip effect is played. For an effect category this
        // call also selects the effect and starts the loop.
        if (const UnlockableContent* equipped = EquippedItem(m_currentTabIndex))
            UpdateInstantiatedPreviewItem(*equipped, false);
        return;
    }
    // An index without a category ends up here too and turns the character.
    m_currentRotTfm = rig->charaPreviewRotTfm.get();
    for (Engine::Ref<Engine::Transform>& other : rig->notOnCharacterItemPreviewRotTfmArray)
        if (other && other.get() != m_currentRotTfm.get())
            other->setLocalRotation(Engine::Quaternion(1, 0, 0, 0));
}

void ShopPanel::OnEquipUpdateInstantiatedPreviewItem(const UnlockableContent& content) {
    UpdateInstantiatedPreviewItem(content, true);
}

void ShopPanel::UpdateInstantiatedPreviewItem(const UnlockableContent& content, bool playEquipFX) {
    // An item equipped while the shop is off is not shown now; the next CreateAndShowPage reads
    // the worn item from the saved ownership.
    if (!gameObject().activeInHierarchy()) return;
    const int type = static_cast<int>(content.unlockableContentType);
    const UnlockableContentInfo* category = Category(type);
    ShopPreviewContainer* rig = m_shopPreviewContainer.get();
    if (!category || !rig) return;
    switch (category->unlockableContentInstantiationType) {
    case FREE_ITEM: {
        const auto slot = static_cast<std::size_t>(type);
        if (slot >= m_notOnCharacterItemPreviewGOArray.size()) return;
        if (Engine::GameObject* previous = m_notOnCharacterItemPreviewGOArray[slot].get())
            Engine::Destroy(previous);
        // Cleared before the checks below, so an item without a template or parent leaves an empty
        // slot and not a reference to the destroyed object.
        m_notOnCharacterItemPreviewGOArray[slot] = nullptr;
        Engine::Transform* parent = slot < rig->notOnCharacterItemPreviewParentArray.size()
                                        ? rig->notOnCharacterItemPreviewParentArray[slot].get()
                                        : nullptr;
        if (parent && content.contentTemplate) {
            Engine::GameObject& shown = Engine::Instantiate(content.contentTemplate, parent);
            m_notOnCharacterItemPreviewGOArray[slot] = &shown;
            ShowOnShopLayerNextFrame(shown);
        }
        if (playEquipFX) PlayEquipFx();
        return;
    }
    case FX:
        // Only the address is kept and SpawnFxPreview reads it frames later, so the content must
        // outlive this call, as the entries of the game assets do.
        m_currentSelectedFx = &content;
        // One loop is enough: if it runs, a zero timer makes it spawn the new effect on its next
        // pass. A second loop would count down the same timer and make the effects come too fast.
        if (!m_fxLoopRunning)
            StartRoutine(FxTabCR());
        else
            m_fxTimer = 0;
        return;
    case ON_CHARACTER:
        if (playEquipFX) PlayEquipFx();
        return;
    }
}

void ShopPanel::PlayEquipFx() {
    if (!m_equipPS) return;
    // Clears what is left of an earlier burst, so items equipped in quick succession each get the
    // effect from its start.
    m_equipPS->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
    m_equipPS->Play();
}

void ShopPanel::ShowOnShopLayerNextFrame(Engine::GameObject& object) {
    StartRoutine(WaitToChangeLayerCR(&object));
}

// Takes a Ref because the object may be destroyed during the frame waited, when another item
// replaces it; the check then skips the layer change.
Engine::Routine ShopPanel::WaitToChangeLayerCR(Engine::Ref<Engine::GameObject> object) {
    co_await Engine::NextFrame();
    if (object) object->SetLayerRecursively(Layers::Shop);
}

Engine::Routine ShopPanel::FxTabCR() {
    // Set before the first wait, so an equip during that delay does not start a second loop.
    m_fxLoopRunning = true;
    co_await Engine::WaitForSeconds(kFxFirstSpawnDelay);
    // Overwrites a zero set during the delay, so the first effect comes after the delay plus a
    // full period: 0.5 and 2 seconds would make about 2.5.
    m_fxTimer = m_previewFxSpawnFrq;
    while (true) {
        const UnlockableContentInfo* category = Category(m_currentTabIndex);
        if (!category || category->unlockableContentInstantiationType != FX ||
            !gameObject().activeInHierarchy()) {
            // Leaving for a tab of another kind ends the loop here, and the cleared flag lets the
            // next effect start a new one.
            m_fxLoopRunning = false;
            co_return;
        }
        if (m_fxTimer > 0) {
            m_fxTimer -= Engine::Time::deltaTime();
        } else {
            m_fxTimer = m_previewFxSpawnFrq;
            SpawnFxPreview();
        }
        co_await Engine::NextFrame();
    }
}

void ShopPanel::SpawnFxPreview() {
    ShopPreviewContainer* rig = m_shopPreviewContainer.get();
    const UnlockableContent* effect = m_currentSelectedFx;
    if (!rig || !effect) return;
    // The slot follows the type of the effect itself and not the current tab, and it is checked
    // against both arrays before use.
    const auto slot = static_cast<std::size_t>(effect->unlockableContentType);
    Engine::Transform* parent = slot < rig->notOnCharacterItemPreviewParentArray.size()
                                    ? rig->notOnCharacterItemPreviewParentArray[slot].get()
                                    : nullptr;
    if (!parent || !effect->contentTemplate || slot >= m_notOnCharacterItemPreviewGOArray.size()) return;
    // The previous effect stops streaming and goes once its last particles have faded; without this
    // every period would leave one more effect behind for as long as the tab stays open.
    if (Engine::GameObject* previous = m_notOnCharacterItemPreviewGOArray[slot].get()) {
        // Becomes the longest start lifetime among the particle systems: 0.5 and 2 keep the object
        // for 2 seconds. Without particle systems it stays 0 and the object goes without a delay.
        float lifetime = 0;
        for (Engine::ParticleSystem* particles :
             previous->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            particles->Stop(false);
            lifetime = std::max(lifetime, particles->main.startLifetime.max);
        }
        Engine::Destroy(previous, lifetime);
    }
    Engine::GameObject& shown = Engine::Instantiate(effect->contentTemplate, parent);
    // The slot passes to the new effect at once; the old one is out of reach from here and is
    // removed by its timed destruction.
    m_notOnCharacterItemPreviewGOArray[slot] = &shown;
    ShowOnShopLayerNextFrame(shown);
}

// A loop past its first delay spawns on its next pass. With no loop running this has no effect, as
// FxTabCR sets the timer itself when it starts.
void ShopPanel::RestartFxPreview() {
    m_fxTimer = 0;
}

} // namespace Kestro::Scene::MainScene::UI
