#pragma once

#include "platform/core/Prefab.h"

#include <memory>

namespace Engine {
class Material;
class ParticleSystem;
} // namespace Engine

namespace Kestro::Content {

// Tuning of the game's car, shared by its template and by the tools that predict its runs.
struct VehicleTuning {
    static constexpr float mass = 1;
    static constexpr float suspensionDistance = 0.2f;
    static constexpr float spring = 60;
    static constexpr float damper = 8;
    static constexpr float sidewaysStiffness = 2.5f;
    static constexpr float rideHeight = 0.6f; // body centre above the ice at rest
};

// The car with four wheels; its root carries the tag and layer "Player" and the one collider that
// meets triggers.
Engine::Prefab VehiclePrefab();
// The generic piece of ice laid ahead of the car.
Engine::Prefab IceGroundPrefab();
// The ghost opponent's see-through car, for the duel to move along its recorded run.
Engine::Prefab GhostCarPrefab();
// The burst of ice when an igloo or a snowman is hit, with a light shake and an impulse.
Engine::Prefab IceExplosionPrefab();
// The confetti the feedback manager sets off in front of the main camera; made once and played again.
Engine::Prefab ConfettiPrefab();
// The snow the slingshot throws up at the launch; made once per slingshot and played again.
Engine::Prefab LaunchBurstPrefab();
// A burst of sparkles under a pickup, played when it is picked up.
Engine::ParticleSystem& AddPickupBurst(Engine::GameObject& pickup);

// The lit material every vertex-coloured model shares.
std::shared_ptr<Engine::Material> VertexColourMaterial();

} // namespace Kestro::Content
