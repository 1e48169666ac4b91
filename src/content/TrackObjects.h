#pragma once

#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace Engine {
class BoxCollider;
class GameObject;
class Mesh;
} // namespace Engine

namespace Kestro {
class Obstacle;
}

namespace Kestro::Content {

// The kinds of objects a designer puts in the car's way; each has one row in TrackObjectKinds().
enum class ObstacleKind { Igloo, Snowman, Penguin, WaddlingPenguin, Snowdrift, OpenWater };

struct BlobShadowLook {
    float radius = 0;
    float opacity = 0;
};

// Everything the level reader, the level builder and the tests know of one kind of track object.
struct TrackObjectKind {
    ObstacleKind kind;
    const char* key;       // the list of these in a level file
    std::string_view name; // the built object's name
    std::shared_ptr<Engine::Mesh> (*model)();
    // The box the car meets, in the object's axes; the bot keeps clear of it by its width.
    Engine::Vector3 triggerCenter;
    Engine::Vector3 triggerSize;
    std::string_view hitSound;
    std::optional<BlobShadowLook> shadow;
    // Adds the kind's component, and whatever else only this kind needs, once the model, the trigger,
    // the hit sound and the shadow are on the object.
    Obstacle& (*addComponent)(Engine::GameObject& object, Engine::BoxCollider& trigger);
};

// Every kind, in the order the level reader reads their lists.
std::span<const TrackObjectKind> TrackObjectKinds();
const TrackObjectKind& TrackObjectKindOf(ObstacleKind kind);

} // namespace Kestro::Content
