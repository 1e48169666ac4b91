#pragma once

#include <memory>

namespace Engine {
class ParticleSystem;
class RenderTexture;
class World;
} // namespace Engine

namespace Kestro {
class GameAssets;
}

namespace Kestro::Scene::MainScene::UI {
class ShopPreviewContainer;
}

namespace Kestro::Content {

// What the shop's preview is made of: the rig on the "Shop" layer, the picture its camera draws into
// and the sparkles of an item put on.
struct ShopPreviewRig {
    Scene::MainScene::UI::ShopPreviewContainer* container = nullptr;
    std::shared_ptr<Engine::RenderTexture> picture;
    Engine::ParticleSystem* equipParticles = nullptr;
};

// Builds the rig far below the track, inactive until the shop is shown: the car wearing the player's
// paint and accessory on a turntable, a place per category for the items shown apart from the worn
// ones (the accessory on the roof, the trail behind), and a camera that sees only the "Shop" layer
// with one viewpoint per category.
ShopPreviewRig BuildShopPreviewRig(Engine::World& world, const GameAssets& assets);

} // namespace Kestro::Content
