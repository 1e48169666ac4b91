#pragma once

#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Kestro {

// A set of texts that take a smaller size on portrait and square-ish screens.
struct TextResizer {
    static constexpr float kWideAspect = 1.5f;

    std::vector<Engine::Ref<Engine::Text>> texts;
    int bigSize = 60;
    int smallSize = 40;

    void Resize() const;
};

} // namespace Kestro
