#pragma once

#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace Engine {

// A clip is authored as code: a function that fills a sequence with tweens of the animated objects.
// Its length is the sequence's duration unless given.
struct AnimationClip {
    std::string name;
    std::function<void(Sequence&)> build;
    float length = 0;
};

} // namespace Engine
