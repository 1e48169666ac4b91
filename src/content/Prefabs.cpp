/*
 * Builds the game's spawnable objects in code: the car, the ghost's car, a piece of ice ground and
 * the particle bursts. The public prefab functions pair a name with a builder function, and each
 * builder creates a root, hangs children on it and wires its components together with plain
 * pointers. Those pointers lead to objects in the same tree, so a child that is removed or rebuilt
 * must also be replaced wherever it was handed over. Materials are the exception: they are shared
 * between all the copies built.
 */
#include "content/Prefabs.h"

#include "content/Look.h"
#include "content/look/CarAccessory.h"
#include "content/look/CarPaint.h"
#include "content/look/CarTrail.h"
#include "content/look/StayAtHeight.h"
#include "content/models/LowPolyModels.h"
#include "core/GameLayers.h"
#include "gameplay/duel/GhostWheels.h"
#include "gameplay/effects/FeedbackOnSpawn.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/track/IceGroundGenerator.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"

namespace Kestro::Content {

using Engine::GameObject;
using Engine::Vector3;
using Models::CarDimensions;

// Created on first use and then shared by every model added through AddModel, so changing this
// material itself would change all of them at once.
std::shared_ptr<Engine::Material> VertexColourMaterial() {
    static const std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>("Lit");
    return material;
}

namespace {

// The position is set after parenting, so it counts from the parent's origin.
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
    // The car's origin is rideHeight above the ice. A wheel at rest has its centre one radius
    // above the ice, and the collider is attached half the suspension travel higher still. If the
    // ride height were 0.6, the radius 0.3 and the travel 0.2, attachY would be -0.2 and the
    // resting centre -0.3.
    GameObject& wheel = Child(car, name, {x, attachY, z});
    auto& collider = wheel.AddComponent<Engine::WheelCollider>();
    collider.setRadius(CarDimensions::wheelRadius);
    collider.setSuspensionDistance(T::suspensionDistance);
    // The 0.5 goes with the half travel assumed in attachY; change the two together.
    collider.setSuspensionSpring({T::spring, T::damper, 0.5f});
    collider.setMass(0.05f);
    // The curve is read, changed and written back so that only its stiffness differs from what the
    // collider had.
    Engine::WheelFrictionCurve sideways = collider.sidewaysFriction();
    sideways.stiffness = T::sidewaysStiffness;
    collider.setSidewaysFriction(sideways);
    // The visible wheel is a sibling of the collider's object, not its child, so it can be moved
    // and spun without carrying the collider along.
    GameObject& model = Child(car, (std::string(name) + "Model").c_str(), {x, attachY, z});
    AddModel(model, Models::Wheel());
    GameObject* trail = nullptr;
    // Front wheels keep a null trail, so code that walks m_wheels has to check before using it.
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
    // Keeps the body simulated even when it has come to rest.
    body.setSleepingAllowed(false);
    auto& box = car.AddComponent<Engine::BoxCollider>();
    box.setSize({CarDimensions::width, CarDimensions::bodyHeight, CarDimensions::length});
    GameObject& paint = Child(car, "Body", Vector3(0));
    // Paint and trim are separate renderers so that CarPaint can be given the shell alone.
    AddModel(paint, Models::CarPaintShell());
    AddModel(Child(car, "Trim", Vector3(0)), Models::CarTrim());
    car.AddComponent<CarPaint>().m_paintRenderer = paint.GetComponent<Engine::MeshRenderer>();
    car.AddComponent<CarAccessory>().m_mount = &car.transform();
    auto& trail = car.AddComponent<CarTrail>();
    // Half the length would be the car's back edge; 0.52 puts the mount just behind it, 1.04 back
    // for a car 2 long.
    trail.m_mount = &Child(car, "TrailMount", {0, -0.2f, -CarDimensions::length * 0.52f}).transform();
    trail.m_body = &body;
    Look::AddBlobShadow(car, 1.25f, 0.5f);

    // The controller has to exist before the wheels, since each AddWheel call appends to its list.
    // That list ends up front left, front right, back left, back right.
    auto& controller = car.AddComponent<CarController>();
    controller.m_rb = &body;
    const float x = CarDimensions::track * 0.5f, z = CarDimensions::wheelBase * 0.5f;
    AddWheel(car, controller, "WheelFrontLeft", -x, z, CarController::Position::Front);
    AddWheel(car, controller, "WheelFrontRight", x, z, CarController::Position::Front);
    AddWheel(car, controller, "WheelBackLeft", -x, -z, CarController::Position::Back);
    AddWheel(car, controller, "WheelBackRight", x, -z, CarController::Position::Back);

    // Shown while the car goes through the ice: a ring of broken ice around it.
    GameObject& sink = Child(car, "Sink", {0, -VehicleTuning::rideHeight + 0.02f, 0});
    sink.AddComponent<StayAtHeight>();
    AddModel(Child(sink, "Hole", Vector3(0)), Models::IceHole(1.7f));
    for (int i = 0; i < 6; ++i) {
        GameObject& shard = Child(sink, "Shard", Vector3(0));
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 3.f;
        // The six shards stand 60 degrees apart on an oval that is longer along the car: the first
        // at (0, 1.6), the second at about (1.21, 0.8) in x and z.
        shard.transform().setLocalPosition({std::sin(a) * 1.4f, 0, std::cos(a) * 1.6f});
        shard.transform().setLocalScale(Vector3(2.5f));
        AddModel(shard, Models::IceShard());
    }
    // Hidden from the start; the controller gets the root, so switching that one object shows the
    // hole and all its shards.
    sink.SetActive(false);
    controller.sinkActivator = &sink;

    auto& shot = car.AddComponent<ObjectToShoot>();
    shot.colliders.push_back(&box);
    shot.rb = &body;
    // The cameras that follow the car stay over the ice when it sinks or drops off the edge.
    GameObject& cameraTarget = Child(car, "CameraTarget", {0, 0.3f, 0});
    cameraTarget.AddComponent<StayAtHeight>();
    shot.cameraTarget = &cameraTarget.transform();
    // Must stay after the last child is added, because a child added later would not get the
    // player layer.
    car.SetLayerRecursively(Layers::Player);
    return car;
}

// The ghost opponent's car: the car's look, pale and see-through, with nothing that collides or drives.
GameObject& BuildGhostCar() {
    // A material of its own, because making the shared vertex-colour one transparent would turn
    // every other model see-through too.
    static const std::shared_ptr<Engine::Material> glass = [] {
        auto material = std::make_shared<Engine::Material>("Lit");
        material->color = Engine::Color(0.8f, 0.92f, 1.f, 0.45f);
        material->transparent = true;
        return material;
    }();
    GameObject& car = GameObject::Create("GhostCar");
    Child(car, "Body", Vector3(0)).AddComponent<Engine::MeshRenderer>(Models::CarPaintShell(), glass);
    Child(car, "Trim", Vector3(0)).AddComponent<Engine::MeshRenderer>(Models::CarTrim(), glass);
    const float x = CarDimensions::track * 0.5f, z = CarDimensions::wheelBase * 0.5f;
    // With no suspension here, the wheels sit directly at their resting height, without the half
    // travel that AddWheel adds.
    const float y = -(VehicleTuning::rideHeight - CarDimensions::wheelRadius);
    auto& wheels = car.AddComponent<GhostWheels>();
    for (const Vector3 at : {Vector3(-x, y, z), Vector3(x, y, z), Vector3(-x, y, -z), Vector3(x, y, -z)}) {
        GameObject& wheel = Child(car, "Wheel", at);
        wheel.AddComponent<Engine::MeshRenderer>(Models::Wheel(), glass);
        // Positive z is the front of the car, so the flag is true for the first two wheels.
        wheels.m_wheels.push_back({&wheel, at.z > 0});
    }
    return car;
}

GameObject& BuildIceGround() {
    constexpr float width = 8, length = 10;
    GameObject& piece = GameObject::Create("IceGround");
    piece.setLayer(Layers::Ground);
    GameObject& ground = Child(piece, "Ground", Vector3(0));
    auto& renderer =
        ground.AddComponent<Engine::MeshRenderer>(Models::IceGroundPiece(width, length), Look::IceMaterial());
    // The piece starts at its origin and runs forward: the trigger covers x from -4 to 4, y from 0
    // to 2 and z from 0 to 10. It sits on the root, which carries the ground layer, while the mesh
    // is on the child.
    auto& trigger = piece.AddComponent<Engine::BoxCollider>();
    trigger.setIsTrigger(true);
    trigger.setCenter({0, 1, length * 0.5f});
    trigger.setSize({width, 2, length});
    auto& generator = piece.AddComponent<IceGroundGenerator>();
    generator.m_groundMeshRenderer = &renderer;
    return piece;
}

// The constants below fill this by position, so reordering the fields would silently change their
// meaning. Lifetime, speed and size are upper limits; BurstParticles picks each particle's value
// from a range below them.
struct BurstLook {
    int count;
    float lifetime;
    float speed;
    float size;
    float gravity;
    float coneAngle;
    Engine::Color color;
};

constexpr BurstLook kIceBurst{24, 0.9f, 6, 0.35f, 1.5f, 55, {0.85f, 0.95f, 1, 1}};
constexpr BurstLook kConfettiBurst{90, 2.5f, 6, 0.22f, 0.6f, 55, {1, 1, 1, 1}};
constexpr BurstLook kPickupBurst{16, 0.5f, 4, 0.3f, 0, 70, {1, 0.85f, 0.3f, 1}};
constexpr BurstLook kLaunchBurst{36, 0.8f, 7, 0.45f, 1.4f, 65, {0.92f, 0.97f, 1, 1}};

// A one-shot burst of soft particles that rise in a cone and fade out.
Engine::ParticleSystem& BurstParticles(GameObject& object, const BurstLook& look, bool playOnAwake = true) {
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    system.main.duration = look.lifetime;
    system.main.looping = false;
    system.main.playOnAwake = playOnAwake;
    // For the ice burst this gives lifetimes of 0.54 to 0.9 seconds, speeds of 3 to 6 and sizes of
    // 0.21 to 0.35.
    system.main.startLifetime = Engine::ParticleRange::Between(look.lifetime * 0.6f, look.lifetime);
    system.main.startSpeed = Engine::ParticleRange::Between(look.speed * 0.5f, look.speed);
    system.main.startSize = Engine::ParticleRange::Between(look.size * 0.6f, look.size);
    system.main.startColor = look.color;
    system.main.gravityModifier = look.gravity;
    // Particles stay where they were thrown even if the emitter moves on; BuildConfetti overrides
    // this.
    system.main.simulationSpace = Engine::SimulationSpace::World;
    // With no steady rate, the single burst at time zero is the only source of particles.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, look.count}};
    system.shape.shapeType = Engine::ParticleShapeType::Cone;
    system.shape.angle = look.coneAngle;
    system.shape.radius = 0.3f;
    system.colorOverLifetime.enabled = true;
    // The colour holds throughout, while the opacity stays full for 60 percent of a particle's
    // life and then falls to zero.
    system.colorOverLifetime.color.SetKeys({{look.color, 0}, {look.color, 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    object.AddComponent<Engine::ParticleRenderer>();
    return system;
}

GameObject& BuildIceExplosion() {
    GameObject& burst = GameObject::Create("IceExplosion");
    burst.setLayer(Layers::Effects);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Engine::Mathf::PI / 4.f;
        // Eight shards at 45 degree steps, their heights cycling through 0.6, 0.8 and 1.0 so the
        // ring looks uneven.
        GameObject& shard =
            Child(burst, "Shard",
                  {std::sin(a) * 0.8f, 0.6f + 0.2f * static_cast<float>(i % 3), std::cos(a) * 0.8f});
        shard.transform().setLocalScale(Vector3(1.8f));
        AddModel(shard, Models::IceShard());
    }
    GameObject& spray = Child(burst, "Spray", {0, 0.3f, 0});
    // The quarter turn points the cone, which otherwise faces along z, straight up.
    spray.transform().setLocalEulerAngles({-90, 0, 0});
    BurstParticles(spray, kIceBurst);
    auto& feedback = burst.AddComponent<FeedbackOnSpawn>();
    feedback.m_shake = Helpers::ShakePreset::Subtle;
    feedback.m_haptic = Engine::HapticType::MediumImpact;
    // Each explosion removes itself. The delay must outlast the spray, whose longest particle
    // lives 0.9 seconds, or the snow would vanish in mid-air.
    Engine::Destroy(&burst, 1.5f);
    return burst;
}

// Snow thrown up off the ice where the rope lets the car go.
GameObject& BuildLaunchBurst() {
    GameObject& burst = GameObject::Create("LaunchBurst");
    burst.setLayer(Layers::Effects);
    GameObject& spray = Child(burst, "Spray", {0, 0.1f, 0});
    // Twenty degrees short of straight up, so the snow leans forward along the object's z axis.
    spray.transform().setLocalEulerAngles({-70, 0, 0});
    BurstParticles(spray, kLaunchBurst);
    return burst;
}

GameObject& BuildConfetti() {
    GameObject& confetti = GameObject::Create("Confetti");
    confetti.setLayer(Layers::Effects);
    // In front of the camera it rides on, so the pieces fall across the view.
    GameObject& emitter = Child(confetti, "Emitter", {0, -1.2f, 5});
    emitter.transform().setLocalEulerAngles({-90, 0, 0});
    Engine::ParticleSystem& system = BurstParticles(emitter, kConfettiBurst);
    // The pieces ride with the camera, which follows a car still on its way.
    system.main.simulationSpace = Engine::SimulationSpace::Local;
    system.colorOverLifetime.enabled = true;
    // Replaces the plain white gradient from BurstParticles: each piece runs through four colours
    // as it ages and starts to fade at 80 percent of its life, which is after 2 seconds for the
    // longest-lived.
    system.colorOverLifetime.color.SetKeys({{Engine::Color::FromHex(0xff5a7a), 0},
                                            {Engine::Color::FromHex(0xffd23f), 0.33f},
                                            {Engine::Color::FromHex(0x3bceac), 0.66f},
                                            {Engine::Color::FromHex(0x5a8dff), 1}},
                                           {{1, 0}, {1, 0.8f}, {0, 1}});
    return confetti;
}

} // namespace

// Hands over the builder function itself, not a finished car.
Engine::Prefab VehiclePrefab() {
    return {"Car", BuildVehicle};
}
Engine::Prefab GhostCarPrefab() {
    return {"GhostCar", BuildGhostCar};
}
Engine::Prefab IceGroundPrefab() {
    return {"IceGround", BuildIceGround};
}
Engine::Prefab IceExplosionPrefab() {
    return {"IceExplosion", BuildIceExplosion};
}
Engine::Prefab ConfettiPrefab() {
    return {"Confetti", BuildConfetti};
}
Engine::Prefab LaunchBurstPrefab() {
    return {"LaunchBurst", BuildLaunchBurst};
}

// Adds to an existing pickup instead of making a prefab. The burst does not play on awake, so the
// caller starts it through the returned system; as a child, it is destroyed along with the pickup.
Engine::ParticleSystem& AddPickupBurst(GameObject& pickup) {
    GameObject& burst = Child(pickup, "PickupBurst", Vector3(0));
    burst.transform().setLocalEulerAngles({-90, 0, 0});
    return BurstParticles(burst, kPickupBurst, false);
}

} // namespace Kestro::Content
