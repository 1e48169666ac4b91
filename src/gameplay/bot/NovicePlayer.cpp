#include "gameplay/bot/PlayerStyle.h"

namespace Kestro {

// A first-time player: slower to react than the practised human, a pull of a length they guess (from a
// seventh to three fifths of the way from the car to the screen's edge) that they let go of when the ring
// says the stop is in the zone, no slide before a hint has shown one, and only what the camera shows.
PlayerStyle PlayerStyle::Novice() {
    PlayerStyle style = Human();
    style.reactionSeconds = 0.4f;
    style.learnsFromHints = true;
    style.pullShareMin = 0.15f;
    style.pullShareMax = 0.6f;
    return style;
}

} // namespace Kestro
