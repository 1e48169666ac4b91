#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Collider;
class RigidBody;
} // namespace Engine

namespace Kestro {

// What the slingshot launches: its body, its colliders, the point the cameras watch, and its length.
class ObjectToShoot : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    Engine::Ref<Engine::RigidBody> rb;
    Engine::Ref<Engine::Transform> cameraTarget;
    // Along z; the colliders' depths are added to the template's value when the object is created.
    float length = 0;

    void OnCreate() override;
};

} // namespace Kestro
