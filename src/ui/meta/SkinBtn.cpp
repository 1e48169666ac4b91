/*
 * Shows one shop item and carries out a tap on it: an owned item is worn at once, while an item of
 * claim type RV is unlocked first and then worn by a timed sequence. SetButtonInfo has to come
 * first, because it finds the type and index under which the other methods ask the player's data.
 * Wearing an item ends in a shared event that makes the subscribed buttons read their state again,
 * so the selector also leaves the item worn before.
 */
#include "ui/meta/SkinBtn.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "data/GameDatas.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/framework/ActiveSwitch.h"
#include "ui/framework/PushButton.h"

#include <utility>

namespace Kestro::Scene::MainScene::UI {

using enum UnlockableContentInstantiationType;

void SkinBtn::OnCreate() {
    m_updateAllSubscription = UpdateAllBtnAction.In(world()).Add([this] { UpdateBtnStatus(); });
}

void SkinBtn::SetButtonInfo(const UnlockableContent& content, Kestro::UI::MainSceneUIManager* uiManager) {
    m_content = &content;
    m_UIManager = uiManager;
    if (m_pushBtn) m_pushBtn->setIcon(m_iconAtlas ? m_iconAtlas->Get(content.icon) : nullptr);
    m_type = static_cast<int>(content.unlockableContentType);
    const UnlockableContentInfo* category = ApplicationManager::assets().Category(m_type);
    m_instantiateType = category ? category->unlockableContentInstantiationType : ON_CHARACTER;
    m_claimType = content.claimType;
    // The item is matched by address, so content must be an element of the category's own array;
    // an equal copy would not be found and would leave index 0.
    m_itemIndex = 0;
    if (category)
        for (std::size_t i = 0; i < category->unlockableContentArray.size(); ++i)
            if (&category->unlockableContentArray[i] == &content) {
                m_itemIndex = static_cast<int>(i);
                break;
            }
    UpdateBtnStatus();
    // A button given another item keeps its one click handler, which reads the fields as they
    // stand at the tap.
    if (m_pushBtn && !m_clickSubscription)
        m_clickSubscription = m_pushBtn->onClick.Add([this] { OnClickBtn(); });
}

bool SkinBtn::IsUnlocked() const {
    return ApplicationManager::datas().IsContentUnlocked(m_type, m_itemIndex, m_claimType);
}

bool SkinBtn::IsEquiped() const {
    const auto& ownership = ApplicationManager::datas().unlockableContentDataArray();
    const auto type = static_cast<std::size_t>(m_type);
    return type < ownership.size() && ownership[type].currentUnlockableContentID == m_itemIndex;
}

void SkinBtn::UpdateBtnStatus() {
    const bool owned = IsUnlocked();
    // Of the five containers at most one is shown: the first for an owned item, otherwise the one
    // of its claim type.
    Kestro::UI::SetActive(m_infoContainer, owned);
    Kestro::UI::SetActive(m_lockContainer, !owned && m_claimType == ClaimType::Shop);
    Kestro::UI::SetActive(m_rvCache, !owned && m_claimType == ClaimType::RV);
    Kestro::UI::SetActive(m_trophyCache, !owned && m_claimType == ClaimType::Tournament);
    Kestro::UI::SetActive(m_missionContainer, !owned && m_claimType == ClaimType::Mission);
    Kestro::UI::SetActive(m_selector, IsEquiped());
}

void SkinBtn::OnClickBtn() {
    const auto shown = [](const Engine::Ref<Engine::GameObject>& object) {
        return object && object->activeSelf();
    };
    // Asked before the early return below, so that a tap on an effect already worn still restarts
    // its preview.
    if (m_instantiateType == FX && (shown(m_infoContainer) || shown(m_rvCache) || shown(m_trophyCache)))
        OnClickFxSkinBtn.In(world()).Invoke();
    if (IsEquiped()) return;
    if (IsUnlocked()) {
        EquipItem(true);
        return;
    }
    if (m_claimType == ClaimType::RV) OnClickRV();
}

void SkinBtn::EquipItem(bool equip) {
    if (equip) ApplicationManager::datas().SetCurrentUnlockableContent(m_type, m_itemIndex);
    UpdateAllBtnAction.In(world()).Invoke();
}

void SkinBtn::OnClickRV() {
    SetCanClickAction.In(world()).Invoke(false);
    ApplicationManager::datas().UnlockContent(m_type, m_itemIndex);
    UnlockFxAndEquipNewItem();
}

void SkinBtn::UnlockFxAndEquipNewItem() {
    m_equipPending = true;
    StartRoutine(UnlockCR());
}

void SkinBtn::OnDisable() {
    FinishPendingEquip();
}

void SkinBtn::OnApplicationPause(bool paused) {
    if (paused) FinishPendingEquip();
}

void SkinBtn::OnApplicationQuit() {
    FinishPendingEquip();
}

void SkinBtn::FinishPendingEquip() {
    // The flag is cleared as it is read, so a pause followed by a disable or a quit grants the
    // item once.
    if (!std::exchange(m_equipPending, false) || !ApplicationManager::singleton()) return;
    GameDatas& datas = ApplicationManager::datas();
    datas.GrantContent(m_type, m_itemIndex, true);
    // The application may have written its data already as it went away.
    datas.SaveDatas();
}

// Wears the item after 0.7 s and allows clicks again after 0.7 + 0.3 + 0.5 = 1.5 s and one more
// frame.
Engine::Routine SkinBtn::UnlockCR() {
    // Refused here as well, because UnlockFxAndEquipNewItem is public and can start the sequence
    // without OnClickRV.
    SetCanClickAction.In(world()).Invoke(false);
    Kestro::UI::SetActive(m_unlockFx, true);
    co_await Engine::WaitForSeconds(kUnlockFxSeconds);
    if (m_unlockPS) m_unlockPS->Play();
    m_equipPending = false;
    EquipItem(true);
    co_await Engine::WaitForSeconds(kBeforePunchSeconds);
    Engine::Tweens::PunchScale(transform(), Engine::Vector3(0.2f), kPunchSeconds, 3, 0.3f);
    co_await Engine::WaitForSeconds(kPunchSeconds);
    Kestro::UI::SetActive(m_unlockFx, false);
    co_await Engine::NextFrame();
    SetCanClickAction.In(world()).Invoke(true);
}

} // namespace Kestro::Scene::MainScene::UI
