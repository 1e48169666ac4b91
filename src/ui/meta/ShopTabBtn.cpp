/*
 * Sets up the tab of one shop category and passes its taps on with that category's index. Init has
 * to run before taps count, since the button is listened to only from there.
 */
#include "ui/meta/ShopTabBtn.h"

#include "core/ApplicationManager.h"
#include "core/GameAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteAtlas.h"
#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void ShopTabBtn::Init(int typeIndex) {
    m_typeIndex = typeIndex;
    const UnlockableContentInfo* category = ApplicationManager::assets().Category(typeIndex);
    // An unknown category or a missing atlas gives a null sprite, which is still set, so a tab set
    // up again does not keep its former icon.
    const auto sprite = category && m_iconAtlas ? m_iconAtlas->Get(category->tabIcon) : nullptr;
    for (Engine::Ref<Engine::Image>& image : m_imgArray)
        if (image) image->setSprite(sprite);
    // Wired once, however often the tab is set up.
    if (!m_listeners.listening()) m_listeners.Listen(m_pushBtn, [this] { onClick.Invoke(m_typeIndex); });
}

bool ShopTabBtn::IsInteractable() const {
    return m_pushBtn && m_pushBtn->isInteractable();
}

void ShopTabBtn::SetIsInteractable(bool interactable) {
    if (!m_pushBtn) return;
    m_pushBtn->setIsInteractable(interactable);
    m_pushBtn->SetSelected(!interactable);
}

} // namespace Kestro::Scene::MainScene::UI
