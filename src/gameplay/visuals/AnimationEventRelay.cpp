/*
 * Checks an index passed in and invokes the bound event at that position.
 */
#include "gameplay/visuals/AnimationEventRelay.h"

namespace Kestro {

void AnimationEventRelay::TriggerEvent(int index) {
    if (index < 0 || index >= static_cast<int>(events.size())) return;
    events[static_cast<std::size_t>(index)].Invoke();
}

} // namespace Kestro
