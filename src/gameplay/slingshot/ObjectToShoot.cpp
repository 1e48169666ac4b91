/*
 * Adds up the colliders' z sizes into the length at creation.
 */
#include "gameplay/slingshot/ObjectToShoot.h"

#include "platform/physics/Collider.h"

namespace Kestro {

void ObjectToShoot::OnCreate() {
    for (const auto& collider : colliders)
        if (collider) length += collider->bounds().size().z;
}

} // namespace Kestro
