#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <optional>

namespace Kestro::Content {

// Keeps its object at the world height it had when enabled, over its authored place on the parent,
// while the parent moves on: the hole in the ice stays on the surface as the car drops through it.
class StayAtHeight : public Engine::Component {
public:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    float m_height = 0;
    std::optional<Engine::Vector3> m_authoredOffset; // on the parent, as first enabled
};

} // namespace Kestro::Content
