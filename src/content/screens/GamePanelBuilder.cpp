#include "content/screens/GamePanelBuilder.h"

#include "content/UiRoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"

namespace Kestro::Content {

Scene::MainScene::UI::GamePanel& BuildGamePanel(Engine::World& world, const UiRoot& ui) {
    // The panel the start button opens; its HUD is built by the game panel's own builder when it lands.
    Engine::GameObject& object = world.CreateGameObject("GamePanel", ui.panelLayer);
    Engine::RectTransform::Ensure(object).Stretch();
    auto& panel = object.AddComponent<Scene::MainScene::UI::GamePanel>();
    ui.manager->m_panels.push_back(&panel);
    return panel;
}

} // namespace Kestro::Content
