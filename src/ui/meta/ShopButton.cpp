/*
 * Forwards a tap on the button to the class-wide event together with this button's id.
 */
#include "ui/meta/ShopButton.h"

#include "ui/framework/PushButton.h"

namespace Kestro::Scene::MainScene::UI {

void ShopButton::OnStart() {
    // The subscription test keeps a repeated start from sending each tap twice.
    if (button && !m_clickSubscription)
        m_clickSubscription = button->onClick.Add([this] { onClick.In(world()).Invoke(id); });
}

} // namespace Kestro::Scene::MainScene::UI
