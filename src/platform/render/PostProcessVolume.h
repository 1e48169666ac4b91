#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {

// What the post-processing pass does to a camera image. Neutral values leave it unchanged.
struct PostProcessSettings {
    bool colorGrading = true;
    float saturation = 1;   // 0 grey, 1 unchanged, above 1 more vivid
    float contrast = 1;     // around mid grey; 1 unchanged
    float postExposure = 0; // stops
    Color colorFilter = Color::White();
    bool vignette = false;
    float vignetteIntensity = 0.3f; // 0..1
    float vignetteSmoothness = 0.5f;
    Color vignetteColor = Color::Black();
    Vector2 vignetteCenter{0.5f, 0.5f};

    // The settings moved from neutral towards these by `weight` in 0..1.
    PostProcessSettings Weighted(float weight) const;
};

// A global set of post-processing settings; the enabled volume of highest priority applies.
class PostProcessVolume : public Component {
public:
    PostProcessSettings settings;
    float weight = 1;
    float priority = 0;

    void OnEnable() override;
    void OnDisable() override;
};

// On a camera: while enabled, the camera's image goes through the post-processing pass.
class PostProcessLayer : public Component {};

} // namespace Engine
