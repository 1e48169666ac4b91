#pragma once

#include "core/UnlockableContent.h"
#include "core/UnlockableContentTypes.h"
#include "ui/framework/AUIPopup.h"

namespace Kestro::UI {
class MainSceneUIManager;
}

namespace Kestro::Scene::MainScene::UI {

// Presents one reward, an item or the daily coins, and lets the player claim (and equip) it.
class ItemUnlockPopup : public Kestro::UI::AUIPopup {
public:
    // `content` null offers the daily coins instead of an item.
    virtual void Init(ClaimType popupType, const UnlockableContent* content,
                      Kestro::UI::MainSceneUIManager* uiManager, bool isOneTimeOffer, bool noRVClaim);
};

} // namespace Kestro::Scene::MainScene::UI
