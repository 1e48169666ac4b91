/*
 * Turns the seconds elapsed in a blend into the share of the camera blended to.
 */
#include "platform/camera/CameraBlend.h"

#include "platform/core/Math.h"

namespace Engine {

float CameraBlend::Weight(float elapsed) const {
    // A zero, negative or NaN time also counts as a cut, so the division below has a positive
    // divisor.
    if (isCut()) return 1;
    const float t = Mathf::Clamp01(elapsed / time);
    if (style == Style::Linear) return t;
    return t * t * (3 - 2 * t);
}

} // namespace Engine
