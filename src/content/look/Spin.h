#pragma once

#include "platform/core/Component.h"

namespace Kestro::Content {

// Turns its object about the world's up axis, so pickups catch the light from every side.
class Spin : public Engine::Component {
public:
    float m_degreesPerSecond = 120;

    void OnUpdate() override;
};

} // namespace Kestro::Content
