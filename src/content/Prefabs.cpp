#include "content/Prefabs.h"

#include "content/Look.h"
#include "content/look/CarPaint.h"
#include "content/models/LowPolyModels.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Kestro::Content {

using Engine::GameObject;
using Engine::Vector3;
using Models::CarDimensions;

std::shared_ptr<Engine::Material> VertexColourMaterial() {
    static const std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Lit");
    return material;
}

namespace {

GameObject& Child(GameObject& parent, const char* name, const Vector3& localPosition) {
    GameObject& child = GameObject::Create(name, &parent.transform());
    child.transform().setLocalPosition(localPosition);
    return child;
}

void AddModel(GameObject& object, std::shared_ptr<Engine::Mesh> mesh) {
    object.AddComponent<Engine::MeshRenderer>(std::move(mesh), VertexColourMaterial());
}

void AddWheel(GameObject& car, CarController& controller, const char* name, float x, float z,
              CarController::Position position) {
    using T = VehicleTuning;
    // The ray starts at the wheel centre at full compression; at rest the suspension sits half way.
    const float attachY = -(T::rideHeight - CarDimensions::wheelRadius - T::suspensionDistance * 0.5f);
    GameObject& wheel = Child(car, name, {x, attachY, z});
    auto& collider = wheel.AddComponent<Engine::WheelCollider>();
    collider.setRadius(CarDimensions::wheelRadius);
    collider.setSuspensionDistance(T::suspensionDistance);
    collider.setSuspensionSpring({T::spring, T::damper, 0.5f});
    collider.setMass(0.05f);
    Engine::WheelFrictionCurve sideways = collider.sidewaysFriction();
    sideways.stiffness = T::sidewaysStiffness;
    collider.setSidewaysFriction(sideways);
    GameObject& model = Child(car, (std::string(name) + "Model").c_str(), {x, attachY, z});
    AddModel(model, Models::Wheel());
    GameObject* trail = nullptr;
    if (position == CarController::Position::Back)
        trail = &Look::BuildDriftTrail(car, {x, -T::rideHeight + 0.1f, z});
    controller.m_wheels.push_back({&model, &collider, position, trail});
}

GameObject& BuildVehicle() {
    GameObject& car = GameObject::Create("Car");
    car.setTag("Player");
    auto& body = car.AddComponent<Engine::RigidBody>();
    body.setMass(VehicleTuning::mass);
    body.setIsKinematic(true); // it waits on the rope until the launch
    body.setSleepingAllowed(false);
    auto& box = car.AddComponent<Engine::BoxCollider>();
    box.setSize({CarDimensions::width, CarDimensions::bodyHeight, CarDimensions::length});
    GameObject& paint = Child(car, "Body", Vector3(0));
    AddModel(paint, Models::CarPaintShell());
    AddModel(Child(car, "Trim", Vector3(0)), Models::CarTrim());
    car.AddComponent<CarPaint>().m_paintRenderer = paint.GetComponent<Engine::MeshRenderer>();
    Look::AddBlobShadow(car, 1.25f, 0.5f);

    auto& controller = car.AddComponent<CarController>();
    controller.m_rb = &body;
    const float x = CarDimensions::track * 0.5f, z = CarDimensions::wheelBase * 0.5f;
    AddWheel(car, controller, "WheelFrontLeft", -x, z, CarController::Position::Front);
    AddWheel(car, controller, "WheelFrontRight", x, z, CarController::Position::Front);
    AddWheel(car, controller, "WheelBackLeft", -x, -z, CarController::Position::Back);
    AddWheel(car, controller, "WheelBackRight", x, -z, CarController::Position::Back);

    // Shown while the car goes through the ice: a ring of broken ice around it.
    GameObject& sink = Child(car, "Sink", {0, -VehicleTuning::rideHeight + 0.05f, 0});
    for (int i = 0; i < 6; ++i) {
        GameObject& shard = Child(sink, "Shard", Vector3(0));
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 3.f;
        shard.transform().setLocalPosition({std::sin(a) * 1.4f, 0, std::cos(a) * 1.6f});
        shard.transform().setLocalScale(Vector3(2.5f));
        AddModel(shard, Models::IceShard());
    }
    sink.SetActive(false);
    controller.sinkActivator = &sink;

    auto& shot = car.AddComponent<ObjectToShoot>();
    shot.colliders.push_back(&box);
    shot.rb = &body;
    shot.cameraTarget = &Child(car, "CameraTarget", {0, 0.3f, 0}).transform();
    car.SetLayerRecursively(Engine::Layers::Player);
    return car;
}

GameObject& BuildIceGround() {
    constexpr float width = 8, length = 10;
    GameObject& piece = GameObject::Create("IceGround");
    piece.setLayer(Engine::Layers::Ground);
    GameObject& ground = Child(piece, "Ground", Vector3(0));
    auto& renderer = ground.AddComponent<Engine::MeshRenderer>(Models::IceGroundPiece(width, length),
                                                               VertexColourMaterial());
    auto& trigger = piece.AddComponent<Engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setCenter({0, 1, length * 0.5f});
    trigger.setSize({width, 2, length});
    auto& generator = piece.AddComponent<IceGroundGenerator>();
    generator.m_groundMeshRenderer = &renderer;
    return piece;
}

GameObject& BuildIceExplosion() {
    GameObject& burst = GameObject::Create("IceExplosion");
    burst.setLayer(Engine::Layers::Effects);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 4.f;
        GameObject& shard =
            Child(burst, "Shard",
                  {std::sin(a) * 0.8f, 0.6f + 0.2f * static_cast<float>(i % 3), std::cos(a) * 0.8f});
        shard.transform().setLocalScale(Vector3(1.8f));
        AddModel(shard, Models::IceShard());
    }
    Engine::Destroy(&burst, 1.5f);
    return burst;
}

} // namespace

Engine::Prefab VehiclePrefab() {
    return {"Car", BuildVehicle};
}
Engine::Prefab IceGroundPrefab() {
    return {"IceGround", BuildIceGround};
}
Engine::Prefab IceExplosionPrefab() {
    return {"IceExplosion", BuildIceExplosion};
}

} // namespace Kestro::Content
