/*
 * Builds a small showroom in the world, far from the level, and films it into a texture that the
 * shop shows as a picture. A single turning node carries the car, the worn accessory, the slots
 * for items on trial and the sparkles, so rotating it turns them together. For each category of
 * content the builder adds one entry to each of three parallel arrays in the container: where an
 * item goes, what to rotate and where the camera should stand. The layer is set after everything
 * has been built, and the rig is returned switched off.
 */
#include "content/screens/ShopPreviewRig.h"

#include "content/Prefabs.h"
#include "content/look/CarAccessory.h"
#include "content/look/HideWhileActive.h"
#include "content/look/ShowroomCar.h"
#include "content/models/LowPolyModels.h"
#include "content/models/MeshBuilder.h"
#include "core/GameAssets.h"
#include "core/GameLayers.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Texture.h"
#include "ui/meta/ShopPreviewContainer.h"

namespace Kestro::Content {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using enum UnlockableContentInstantiationType;
using Scene::MainScene::UI::ShopPreviewContainer;

// Far below the track: nothing of the level is near, whatever camera looks.
const Vector3 kRigPosition{0, -200, 0};
// Square, like the frame it is shown in; the camera's view is therefore equally wide and high.
constexpr int kPictureSide = 512;
// Narrow, so the car looks little distorted. From the paint view, about 8.8 units from its target,
// it covers roughly 5 units, enough for the turntable's 4.2.
constexpr float kFieldOfView = 32;
const Color kBackground = Color::FromHex(0xbfe3fa);
const Color kTurntableTop = Color::FromHex(0xf4fbff);
const Color kTurntableSide = Color::FromHex(0x7cc3ea);
constexpr float kTurntableRadius = 2.1f;
constexpr float kCarHeight = VehicleTuning::rideHeight; // the body's centre over the turntable

// Both points are in the rig's own space, with the origin at the turntable's centre.
struct Viewpoint {
    Vector3 position;
    Vector3 lookAt;
};
// The whole car from the front right; closer over the roof for accessories; further back and higher
// for the trails, which stream out behind the turning car.
constexpr Viewpoint kPaintView{{5.4f, 3.4f, 6.4f}, {0, 0.7f, 0}};
constexpr Viewpoint kAccessoryView{{4.0f, 4.2f, 4.8f}, {0, 1.1f, 0}};
constexpr Viewpoint kTrailView{{5.8f, 4.4f, 6.6f}, {0, 0.5f, -0.5f}};

GameObject& Child(GameObject& parent, const char* name, const Vector3& at = Vector3(0)) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.transform().setLocalPosition(at);
    return child;
}

void AddTurntable(GameObject& rig) {
    MeshBuilder b("Turntable");
    // The lighter disc on top is 0.08 smaller in radius, so the darker one shows as a rim around
    // it.
    b.Cylinder({0, -0.18f, 0}, kTurntableRadius, kTurntableRadius, 0.18f, 24, kTurntableSide);
    b.Cylinder({0, -0.02f, 0}, kTurntableRadius - 0.08f, kTurntableRadius - 0.08f, 0.03f, 24, kTurntableTop);
    Child(rig, "Turntable").AddComponent<Engine::MeshRenderer>(b.Build(), VertexColourMaterial());
}

GameObject& AddViewpoint(GameObject& rig, const char* name, const Viewpoint& view) {
    GameObject& point = Child(rig, name, view.position);
    // The difference of two local points serves as a direction because the rig is only moved,
    // never rotated.
    point.transform().setForward(view.lookAt - view.position);
    return point;
}

Engine::Camera& AddCamera(GameObject& rig, const std::shared_ptr<Engine::RenderTexture>& picture) {
    GameObject& object = Child(rig, "ShopPreviewCamera", kPaintView.position);
    auto& camera = object.AddComponent<Engine::Camera>();
    // Sees nothing but the shop layer, so an object that lacks it is missing from the picture even
    // when it stands on the turntable.
    camera.cullingMask = Engine::LayerMask::Only(Layers::Shop);
    camera.targetTexture = picture;
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 0.1f;
    // Far more than the rig needs, yet well short of the 200 units up to the level.
    camera.farClipPlane = 50;
    camera.clearToSky = false;
    camera.backgroundColor = kBackground;
    // Below the usual depth of zero, so the picture is drawn before the cameras that show it and
    // is not a frame late.
    camera.depth = -10;
    return camera;
}

// Gold and white sparks rising around the car when an item is put on.
Engine::ParticleSystem& AddEquipSparkles(GameObject& car) {
    GameObject& object = Child(car, "EquipSparkles", {0, -0.3f, 0});
    // Tips the cone, which emits along its forward axis, to point upwards.
    object.transform().setLocalEulerAngles({-90, 0, 0});
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = 0.6f;
    system.main.looping = false;
    system.main.playOnAwake = false;
    system.main.startLifetime = Engine::ParticleRange::Between(0.5f, 0.9f);
    system.main.startSpeed = Engine::ParticleRange::Between(2, 4);
    system.main.startSize = Engine::ParticleRange::Between(0.15f, 0.3f);
    system.main.startColor = Color::FromHex(0xffe066);
    system.main.gravityModifier = 0.3f;
    // Sparks already in the air stay on their path while the car turns under them.
    system.main.simulationSpace = Engine::SimulationSpace::World;
    system.emission.rateOverTime = 0;
    // All 40 at once; the steady rate is zero, so nothing follows the burst.
    system.emission.bursts = {{0, 40}};
    system.shape.shapeType = Engine::ParticleShapeType::Cone;
    system.shape.angle = 40;
    system.shape.radius = 1.1f;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.SetKeys({{Color::White(), 0}, {Color::FromHex(0xffc928), 1}},
                                           {{1, 0}, {1, 0.6f}, {0, 1}});
    object.AddComponent<Engine::ParticleRenderer>();
    return system;
}

} // namespace

ShopPreviewRig BuildShopPreviewRig(Engine::World& world, const GameAssets& assets) {
    ShopPreviewRig built;
    GameObject& rig = world.CreateGameObject("ShopPreviewRig");
    rig.transform().setPosition(kRigPosition);
    auto& container = rig.AddComponent<ShopPreviewContainer>();
    built.container = &container;
    AddTurntable(rig);

    // Raised by the ride height, so the car's wheels and not its centre rest at the level of the
    // turntable.
    GameObject& turn = Child(rig, "CarTurn", {0, kCarHeight, 0});
    GameObject& car = BuildShowroomCar();
    // Keeps the car's local pose, so it lands on the turning node instead of holding its old place
    // in the world.
    car.transform().SetParent(&turn.transform(), false);
    // The shadow's ground is a world height, so it must be the rig's -200, not the level's ground.
    // A car without a blob shadow is accepted.
    if (auto* shadow = car.GetComponent<Engine::BlobShadow>()) shadow->groundHeight = kRigPosition.y;
    // The worn accessory, as on the car in play; it gives way while the accessory tab shows its own.
    GameObject& worn = Child(turn, "WornAccessory");
    worn.AddComponent<CarAccessory>().m_mount = &worn.transform();
    GameObject& accessorySlot = Child(turn, "AccessorySlot");
    accessorySlot.AddComponent<HideWhileActive>().m_hidden = &worn;
    // Just behind the tail: half the length is 0.5, so 0.52 leaves a gap of 2 percent of the car's
    // length.
    GameObject& trailSlot = Child(turn, "TrailSlot", {0, -0.2f, -Models::CarDimensions::length * 0.52f});
    built.equipParticles = &AddEquipSparkles(turn);
    container.charaPreviewRotTfm = &turn.transform();

    // Indexed by the numeric value of the instantiation type, so the order here must follow that
    // enum, and a new type needs its own entry.
    const Viewpoint* views[] = {&kPaintView, &kAccessoryView, &kTrailView};
    for (const UnlockableContentInfo& category : assets.unlockableContentInfoArray) {
        const UnlockableContentInstantiationType kind = category.unlockableContentInstantiationType;
        GameObject* slot = kind == FREE_ITEM ? &accessorySlot : kind == FX ? &trailSlot : nullptr;
        // A null is added for kinds without a slot, which keeps the arrays at equal length and one
        // index valid for all three.
        container.notOnCharacterItemPreviewParentArray.emplace_back(slot ? &slot->transform() : nullptr);
        container.notOnCharacterItemPreviewRotTfmArray.emplace_back(slot ? &turn.transform() : nullptr);
        GameObject& view = AddViewpoint(rig, "ShopViewpoint", *views[static_cast<int>(kind)]);
        container.camTargetTfmArray.emplace_back(&view.transform());
    }
    // With the slot inactive the worn accessory is visible at first.
    accessorySlot.SetActive(false);
    trailSlot.SetActive(false);

    // Made before the camera, which takes it as its target.
    built.picture = std::make_shared<Engine::RenderTexture>(kPictureSide, kPictureSide);
    container.previewCameraTfm = &AddCamera(rig, built.picture).transform();
    container.camTweenDuration = 0.5f;
    // Must follow the creation of all children, as it only reaches those that exist; items added
    // to the slots later need the layer set on them too.
    rig.SetLayerRecursively(Layers::Shop);
    // While the rig is inactive its camera draws nothing, so a closed shop costs no second view.
    rig.SetActive(false);
    return built;
}

} // namespace Kestro::Content
