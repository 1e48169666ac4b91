#pragma once

#include "platform/core/Math.h"

namespace Engine {

// What a virtual camera gives the real one besides its pose.
struct CameraLens {
    float fieldOfView = 60;     // vertical, degrees
    float orthographicSize = 5; // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    static CameraLens Lerp(const CameraLens& a, const CameraLens& b, float t);
};

// A camera pose with its lens: what virtual cameras produce and the brain blends.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    CameraLens lens;
    // The point the camera is aimed at, when it follows a look-at target.
    bool aims = false;
    Vector3 aimPoint{0, 0, 0};

    // Position and lens move linearly, rotation along the shorter arc. Between two cameras that both aim,
    // the rotation leans towards the moving aim point, so what both look at stays in view all the way.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace Engine
