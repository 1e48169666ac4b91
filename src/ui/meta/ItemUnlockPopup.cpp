#include "ui/meta/ItemUnlockPopup.h"

namespace Kestro::Scene::MainScene::UI {

void ItemUnlockPopup::Init(ClaimType, const UnlockableContent*, Kestro::UI::MainSceneUIManager*, bool, bool) {
}

} // namespace Kestro::Scene::MainScene::UI
