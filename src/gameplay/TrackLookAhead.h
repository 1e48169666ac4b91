#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Kestro {

// A point on the track a little way ahead of the car, for the shot camera to look at: the view turns into a
// bend before the car does, instead of staring along the car's nose at the water beside it.
class TrackLookAhead : public Engine::Component {
public:
    static constexpr float kDistance = 12.f; // metres along the track

    Engine::Ref<Engine::Transform> m_car; // set by the level at the shot

    void OnLateUpdate() override;
};

} // namespace Kestro
