#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"

#include <array>

namespace Engine {
class RawImage;
}

namespace Kestro {

// Swings a UI raw image between two colours along a curve.
class AutoAnimateRawImgColor : public Engine::Component {
public:
    Engine::Ref<Engine::RawImage> img;
    std::array<Engine::Color, 2> colors{Engine::Color::White(), Engine::Color::White()};
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float speed = 1;

    void OnUpdate() override;
};

} // namespace Kestro
