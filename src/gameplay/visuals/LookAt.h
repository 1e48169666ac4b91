#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Kestro {

// Keeps its object facing the main camera (a billboard).
class LookAt : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> m_target;

    void OnStart() override;
    void OnUpdate() override;
};

} // namespace Kestro
