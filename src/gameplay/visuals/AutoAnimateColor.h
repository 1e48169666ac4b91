#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"

#include <array>

namespace Engine {
class Image;
}

namespace Kestro {

// Swings a UI image between two colours along a curve.
class AutoAnimateColor : public Engine::Component {
public:
    Engine::Ref<Engine::Image> img;
    std::array<Engine::Color, 2> colors{Engine::Color::White(), Engine::Color::White()};
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 1;

    // Shows one of the two colours at once; nothing for another index.
    void SetValue(int index);
    void OnUpdate() override;
};

} // namespace Kestro
