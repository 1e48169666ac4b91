/*
 * Adds a small turn about the vertical each frame, scaled by frame time so the speed doesn't
 * depend on frame rate.
 */
#include "content/look/Spin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace Kestro::Content {

void Spin::OnUpdate() {
    Engine::Transform& t = transform();
    const float step = m_degreesPerSecond * Engine::Time::deltaTime();
    // The step multiplies from the left, so a tilted object still turns about the world's axis and
    // not its own.
    t.setRotation(Engine::EulerToQuaternion({0, step, 0}) * t.rotation());
}

} // namespace Kestro::Content
