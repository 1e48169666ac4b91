#pragma once

#include "gameplay/track/Obstacle.h"

namespace Kestro {

// Open water where the floes of the track have parted: the car that drives in loses its speed with a
// splash, and the out-of-map volume on the same object takes it under as the water off the track does.
class OpenWater : public Obstacle {
protected:
    void ActivateCollisionEffect(CarController* controller) override;
};

} // namespace Kestro
