#include "content/TrackObjects.h"

#include "content/models/LowPolyModels.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/track/Obstacle.h"
#include "gameplay/track/OpenWater.h"
#include "gameplay/track/OutOfMap.h"
#include "gameplay/track/Snowdrift.h"
#include "gameplay/track/WaddlingPenguin.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Kestro::Content {

namespace {

// The unused trigger parameter gives this the same signature as AddPenguin, so both fit the row's
// function pointer.
template <class Kind> Obstacle& AddPlain(Engine::GameObject& object, Engine::BoxCollider&) {
    return object.AddComponent<Kind>();
}

// A penguin waits, or walks, as a kinematic body so that, once hit, it can be knocked away as a loose one.
template <class Kind> Obstacle& AddPenguin(Engine::GameObject& object, Engine::BoxCollider& trigger) {
    auto& body = object.AddComponent<Engine::RigidBody>();
    body.setMass(0.3f);
    body.setIsKinematic(true);
    body.setUseGravity(false);
    auto& penguin = object.AddComponent<Kind>();
    penguin.m_rb = &body;
    penguin.m_collider = &trigger;
    return penguin;
}

// Open water takes the car under as the water off the track does, so it carries that volume too.
Obstacle& AddOpenWater(Engine::GameObject& object, Engine::BoxCollider&) {
    object.AddComponent<OutOfMap>();
    return object.AddComponent<OpenWater>();
}

// Indexed by ObstacleKind.
const auto kKinds = std::to_array<TrackObjectKind>({
    {
        .kind = ObstacleKind::Igloo,
        .key = "igloos",
        .name = "Igloo",
        .model = Models::Igloo,
        // The dome as drawn above the ice, its door tunnel included.
        .triggerCenter = {0, 0.7f, 0.1f},
        .triggerSize = {3, 1.4f, 3.2f},
        .hitSound = ClipNames::IglooHit,
        .shadow = std::nullopt,
        .addComponent = AddPlain<Igloo>,
    },
    {
        .kind = ObstacleKind::Snowman,
        .key = "snowmen",
        .name = "Snowman",
        .model = Models::Snowman,
        .triggerCenter = {0, 1.2f, 0},
        .triggerSize = {1.3f, 2.4f, 1.3f},
        .hitSound = ClipNames::SnowmanHit,
        .shadow = BlobShadowLook{0.8f, 0.35f},
        .addComponent = AddPlain<Snowman>,
    },
    {
        .kind = ObstacleKind::Penguin,
        .key = "penguins",
        .name = "Penguin",
        .model = Models::Penguin,
        .triggerCenter = {0, 0.6f, 0},
        .triggerSize = {0.8f, 1.2f, 0.7f},
        .hitSound = ClipNames::PenguinBump,
        .shadow = BlobShadowLook{0.5f, 0.35f},
        .addComponent = AddPenguin<Penguin>,
    },
    {
        .kind = ObstacleKind::WaddlingPenguin,
        .key = "waddlers",
        .name = "WaddlingPenguin",
        .model = Models::WaddlingPenguin,
        .triggerCenter = {0, 0.65f, 0},
        .triggerSize = {0.9f, 1.3f, 0.8f},
        .hitSound = ClipNames::WaddlerSquawk,
        .shadow = BlobShadowLook{0.5f, 0.35f},
        .addComponent = AddPenguin<WaddlingPenguin>,
    },
    {
        .kind = ObstacleKind::Snowdrift,
        .key = "drifts",
        .name = "Snowdrift",
        .model = Models::Snowdrift,
        .triggerCenter = {0, 0.3f, 0},
        .triggerSize = {2.6f, 0.6f, 1.6f},
        .hitSound = ClipNames::DriftThump,
        .shadow = std::nullopt,
        .addComponent = AddPlain<Snowdrift>,
    },
    {
        .kind = ObstacleKind::OpenWater,
        .key = "waterGaps",
        .name = "OpenWater",
        .model = Models::OpenWater,
        // A little inside the water as drawn: a wheel over its ragged edge still finds ice.
        .triggerCenter = {0, 0.5f, 0},
        .triggerSize = {2.8f, 1, 3.2f},
        .hitSound = ClipNames::WaterSplash,
        .shadow = std::nullopt,
        .addComponent = AddOpenWater,
    },
});

} // namespace

// The span points into a table that lasts as long as the program, so callers may keep it.
std::span<const TrackObjectKind> TrackObjectKinds() {
    return kKinds;
}

const TrackObjectKind& TrackObjectKindOf(ObstacleKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The second test catches rows out of order: with the snowman's row first, asking for an igloo
    // would throw instead of returning the snowman's box.
    if (index >= kKinds.size() || kKinds[index].kind != kind)
        throw std::logic_error("track object kind " + std::to_string(index) + " has no row of its own");
    return kKinds[index];
}

} // namespace Kestro::Content
