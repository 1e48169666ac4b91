#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Kestro::Scene::MainScene::UI {

// The shop's 3D preview rig, out of the main camera's sight on the "Shop" layer: the car, per category
// the place where shown items appear and the node a drag turns, and the camera with its viewpoints.
class ShopPreviewContainer : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::Transform> charaPreviewRotTfm;
    std::vector<Engine::Ref<Engine::Transform>> notOnCharacterItemPreviewParentArray;
    std::vector<Engine::Ref<Engine::Transform>> notOnCharacterItemPreviewRotTfmArray;
    Engine::Ref<Engine::Transform> previewCameraTfm;
    std::vector<Engine::Ref<Engine::Transform>> camTargetTfmArray;
    float camTweenDuration = 0.5f;
};

} // namespace Kestro::Scene::MainScene::UI
