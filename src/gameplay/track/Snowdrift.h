#pragma once

#include "gameplay/track/Obstacle.h"

namespace Kestro {

// A soft bank of snow the car ploughs through: it takes its share of the speed without spinning the
// car, so the player keeps steering, then lies flattened where the car went through.
class Snowdrift : public Obstacle {
public:
    float m_flattenedHeight = 0.3f; // share of its height left once ploughed through
    bool ploughed() const { return m_ploughed; }

protected:
    void ActivateCollisionEffect(CarController* controller) override;

private:
    bool m_ploughed = false;
};

} // namespace Kestro
