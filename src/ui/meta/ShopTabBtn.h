#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/Listeners.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class SpriteAtlas;
} // namespace Engine

namespace Kestro::UI {
class PushButton;
}

namespace Kestro::Scene::MainScene::UI {

// The tab of one category in the shop: shows the category's icon and tells which category was tapped.
class ShopTabBtn : public Engine::Component {
public:
    // The category index of the tab.
    Engine::Event<int> onClick;

    // Authored.
    Engine::Ref<Kestro::UI::PushButton> m_pushBtn;
    std::vector<Engine::Ref<Engine::Image>> m_imgArray;
    // Where the categories' tab icons are found, under each category's `tabIcon` name.
    std::shared_ptr<const Engine::SpriteAtlas> m_iconAtlas;

    int typeIndex() const { return m_typeIndex; }
    void Init(int typeIndex);

    bool IsInteractable() const;
    // The current tab is not interactable and shows as selected.
    void SetIsInteractable(bool interactable);

private:
    int m_typeIndex = 0;
    Kestro::UI::Listeners m_listeners;
};

} // namespace Kestro::Scene::MainScene::UI
