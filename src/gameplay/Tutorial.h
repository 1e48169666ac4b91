#pragma once

#include "platform/core/ClassEvent.h"

namespace Kestro {

// What the first session's lessons announce to the rest of the game: a bot measured as a newcomer slides
// only once it has been shown how.
struct Tutorial {
    static inline const Engine::ClassEvent<> onSlideShown;
};

} // namespace Kestro
