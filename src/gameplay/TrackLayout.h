#pragma once

#include "gameplay/TrackPath.h"
#include "platform/core/Component.h"

namespace Kestro {

// What a player sees of a level's layout, kept on the level's root: the track's centre line and the
// arrival zone. The bot and the level tools read it; play reads it only to put a revived car back on
// the ice.
class TrackLayout : public Engine::Component {
public:
    TrackPath path;
    float arrivalAlong = 0;
    float arrivalLength = 0;
    float goalAlong = 0;
};

} // namespace Kestro
