#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class RawImage;
}

namespace Kestro {

// Slides a raw image's texture across it, for moving backgrounds.
class RawImgScroll : public Engine::Component {
public:
    Engine::Ref<Engine::RawImage> _img;
    float scroolSpeedX = 2;
    float scroolSpeedY = 2;

    void OnUpdate() override;
};

} // namespace Kestro
