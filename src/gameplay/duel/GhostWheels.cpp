#include "gameplay/duel/GhostWheels.h"

#include "platform/core/GameObject.h"

namespace Kestro {

void GhostWheels::Show(float steerDegrees, float spinDegrees) {
    // Composed as the wheel colliders compose a wheel's pose: steered about up, then rolled about the axle.
    const Engine::Quaternion roll = Engine::AngleAxis(spinDegrees, {1, 0, 0});
    const Engine::Quaternion steeredRoll = Engine::AngleAxis(steerDegrees, {0, 1, 0}) * roll;
    for (const Wheel& wheel : m_wheels)
        if (Engine::GameObject* model = wheel.model.get())
            model->transform().setLocalRotation(wheel.steers ? steeredRoll : roll);
}

} // namespace Kestro
