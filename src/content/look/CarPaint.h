#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Engine {
class MeshRenderer;
}

namespace Kestro::Content {

// Tints the car's painted shell with the worn paint, and again whenever another paint is worn.
class CarPaint : public Engine::Component {
public:
    Engine::Ref<Engine::MeshRenderer> m_paintRenderer;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const Engine::Color& color);

    Engine::Subscription m_onEquip;
};

} // namespace Kestro::Content
