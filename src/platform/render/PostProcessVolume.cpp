/*
 * Scales a volume's settings by its weight, and keeps the renderer's list of volumes equal to the
 * enabled ones by adding and removing them as they switch.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Engine {

PostProcessSettings PostProcessSettings::Weighted(float weight) const {
    const float w = std::clamp(weight, 0.f, 1.f);
    const PostProcessSettings neutral;
    // Starts as a full copy, so the on/off switches and the vignette's shape and colour are not
    // weighted.
    PostProcessSettings out = *this;
    out.saturation = Mathf::Lerp(neutral.saturation, saturation, w);
    out.contrast = Mathf::Lerp(neutral.contrast, contrast, w);
    out.postExposure = Mathf::Lerp(neutral.postExposure, postExposure, w);
    out.colorFilter = Color::Lerp(neutral.colorFilter, colorFilter, w);
    // Scaled towards zero, because the default intensity is 0.3 and would leave a vignette at
    // weight 0.
    out.vignetteIntensity = vignetteIntensity * w;
    return out;
}

void PostProcessVolume::OnEnable() {
    world().Service<Renderer>().AddVolume(*this);
}
void PostProcessVolume::OnDisable() {
    world().Service<Renderer>().RemoveVolume(*this);
}

} // namespace Engine
