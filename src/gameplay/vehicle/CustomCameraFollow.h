#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Kestro {

// A plain follow camera: each physics step it eases towards a point held in the target's own frame
// and turns to look at the target.
class CustomCameraFollow : public Engine::Component {
public:
    Engine::Vector3 m_offset{0, 3, -6}; // in the target's local space
    Engine::Ref<Engine::Transform> m_target;
    float m_translateSpeed = 5;
    float m_rotationSpeed = 5;

    void OnFixedUpdate() override;
};

} // namespace Kestro
