/*
 * Cuts the car's speed and throws up ice, without a spin.
 */
#include "gameplay/track/OpenWater.h"

namespace Kestro {

void OpenWater::ActivateCollisionEffect(CarController* controller) {
    Obstacle::ActivateCollisionEffect(controller);
    SpawnIceExplosion();
}

} // namespace Kestro
