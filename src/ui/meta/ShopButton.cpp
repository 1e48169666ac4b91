/*
 * Starts listening in OnStart and raises the event for the component's own world.
 */
#include "ui/meta/ShopButton.h"

#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void ShopButton::OnStart() {
    m_listeners.Listen(button, [this] { onClick.In(world()).Invoke(id); });
}

} // namespace Kestro::Scene::MainScene::UI
