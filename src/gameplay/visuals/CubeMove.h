#pragma once

#include "platform/core/Component.h"

namespace Kestro {

// Drives its object straight ahead at a constant speed, in step with physics.
class CubeMove : public Engine::Component {
public:
    float m_speed = 10;

    void OnFixedUpdate() override;
};

} // namespace Kestro
