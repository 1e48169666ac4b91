#pragma once

#include "platform/core/Component.h"

namespace Kestro::Content {

// Keeps its object at the world height it had when enabled while its parent moves on: the hole in the
// ice stays on the surface as the car drops through it.
class StayAtHeight : public Engine::Component {
public:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    float m_height = 0;
};

} // namespace Kestro::Content
