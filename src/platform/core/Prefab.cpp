/*
 * Runs a prefab's builder and places the result inside one batch of the current world. The check
 * for a missing builder comes before the batch opens, so that failure leaves nothing to close.
 */
#include "platform/core/Prefab.h"

#include "platform/core/World.h"

#include <stdexcept>

namespace Engine {

namespace {
GameObject& Build(const Prefab& prefab, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    if (!prefab) throw std::invalid_argument("Instantiate: the prefab '" + prefab.name + "' has no builder");
    World& world = World::Current();
    world.BeginBatch();
    try {
        GameObject& object = prefab.build();
        // The parent is set first, so rotation and position are applied under it; a null pointer
        // leaves what the builder chose.
        if (parent) object.transform().SetParent(parent, false);
        if (rotation) object.transform().setRotation(*rotation);
        if (position) object.transform().setPosition(*position);
        world.EndBatch();
        return object;
    } catch (...) {
        // A throwing builder must not leave the batch open.
        world.EndBatch();
        throw;
    }
}
} // namespace

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return Build(prefab, parent, nullptr, nullptr);
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(prefab, parent, &position, &rotation);
}

} // namespace Engine
